#include "toolkit/next_touch.h"

#include <algorithm>
#include <array>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/contact_area.h"
#include "platform/render/canvas.h"
#include "platform/render/ui_graphic.h"
#include "platform/render/ui_rect.h"
#include "platform/services/service_overlay.h"
#include "shell/loading.h"
#include "toolkit/idle_hint.h"

namespace toolkit {

namespace {

struct Mark {
    engine::Handle<engine::Component> owner;
    engine::Handle<engine::Object> item, target, via, tip;
    bool drag = false, hasVia = false, hasTip = false;
    std::optional<engine::Vec3> (*endOn)(const engine::Object&) = nullptr;

    // Its owner and every object it names still exist.
    bool Alive() const {
        return owner && item && (!drag || target) && (!hasVia || via) && (!hasTip || tip);
    }
    bool Same(const Mark& o) const {
        return owner.Get() == o.owner.Get() && item.Get() == o.item.Get() && drag == o.drag &&
               target.Get() == o.target.Get() && via.Get() == o.via.Get() && tip.Get() == o.tip.Get() &&
               endOn == o.endOn;
    }
};

bool Gone(const engine::Object& o) {
    for (const engine::Object* p = &o; p; p = p->Parent())
        if (p->DestroyQueued()) return true;
    return false;
}

// Active, not on its way out, and no TouchReadiness on it says no.
bool Agrees(const engine::Object& o) {
    if (!o.ActiveInHierarchy() || Gone(o)) return false;
    for (const auto& c : o.Components())
        if (auto* r = dynamic_cast<const TouchReadiness*>(c.get()))
            if (!c->IsActiveAndEnabled() || !r->ReadyForTouch()) return false;
    return true;
}

// Points to try inside a rectangle, the middle first.
constexpr std::array<engine::Vec2, 9> kTries{{{0.5f, 0.5f},
                                              {0.3f, 0.3f},
                                              {0.7f, 0.3f},
                                              {0.3f, 0.7f},
                                              {0.7f, 0.7f},
                                              {0.5f, 0.2f},
                                              {0.5f, 0.8f},
                                              {0.2f, 0.5f},
                                              {0.8f, 0.5f}}};

// A screen point where a press reaches obj itself, if there is one.
std::optional<engine::Vec2> PressPoint(engine::World& world, engine::Object& obj) {
    engine::InputSystem& input = engine::InputSystem::Of(world);
    const engine::CameraView& view = input.View();
    auto reaches = [&](engine::Vec2 s) { return view.InViewport(s) && input.PressTargetAt(world, s) == &obj; };

    if (const engine::Canvas* canvas = engine::Canvas::RootOf(obj)) {
        engine::UiNode node = engine::ResolveUiNode(obj, false);
        if (!node.Valid()) return std::nullopt;
        const engine::Affine toScreen = engine::CanvasToScreen(*canvas, view) * node.toCanvas;
        const engine::Rect& r = node.rect;
        for (engine::Vec2 f : kTries) {
            engine::Vec2 s = toScreen.Apply({r.x + r.w * f.x, r.y + r.h * f.y});
            if (reaches(s)) return s;
        }
        return std::nullopt;
    }
    for (const auto& c : obj.Components()) {
        auto* area = dynamic_cast<engine::ContactArea*>(c.get());
        if (!area || !area->pointer || !area->IsLive()) continue;
        const engine::Rect b = area->WorldBounds();
        for (engine::Vec2 f : kTries) {
            const engine::Vec2 w{b.x + b.w * f.x, b.y + b.h * f.y};
            if (!area->ContainsPoint(w)) continue;
            engine::Vec2 s = view.WorldToScreen({w.x, w.y, 0});
            if (reaches(s)) return s;
        }
    }
    return std::nullopt;
}

// Where a thing dropped on obj goes, in screen pixels: the middle of its
// contact area (a live one first), else of its interface rectangle, else
// its position.
engine::Vec2 PlaceOf(engine::World& world, const engine::Object& obj) {
    const engine::CameraView& view = engine::InputSystem::Of(world).View();
    if (const engine::Canvas* canvas = engine::Canvas::RootOf(obj)) {
        engine::UiNode node = engine::ResolveUiNode(obj, false);
        if (node.Valid())
            return (engine::CanvasToScreen(*canvas, view) * node.toCanvas).Apply(node.rect.Center());
    }
    const engine::ContactArea* chosen = nullptr;
    for (const auto& c : obj.Components())
        if (auto* area = dynamic_cast<const engine::ContactArea*>(c.get()))
            if (!chosen || (area->IsLive() && !chosen->IsLive())) chosen = area;
    if (chosen) {
        const engine::Vec2 m = chosen->WorldBounds().Center();
        return view.WorldToScreen({m.x, m.y, 0});
    }
    return view.WorldToScreen(obj.Position());
}

// Where a drag's finger lets go (before the tip's offset): where the mark
// says on its target, else the target's place.
engine::Vec2 EndOf(engine::World& world, const Mark& m) {
    if (m.endOn)
        if (std::optional<engine::Vec3> w = m.endOn(*m.target))
            return engine::InputSystem::Of(world).View().WorldToScreen({w->x, w->y, 0});
    return PlaceOf(world, *m.target);
}

std::optional<ReadyTouch> Evaluate(engine::World& world, const Mark& m) {
    engine::Object* item = m.item.Get();
    if (!m.Alive() || !Agrees(*item)) return std::nullopt;
    if (m.drag && !Agrees(*m.target)) return std::nullopt;
    if (m.hasVia && !Agrees(*m.via)) return std::nullopt;
    std::optional<engine::Vec2> press = PressPoint(world, *item);
    if (!press) return std::nullopt;
    ReadyTouch t;
    t.item = item;
    t.path.push_back(*press);
    if (m.drag) {
        t.target = m.target.Get();
        // The finger keeps its offset from the part that has to arrive.
        const engine::Vec2 offset = m.hasTip ? *press - PlaceOf(world, *m.tip) : engine::Vec2{};
        if (m.hasVia) t.path.push_back(PlaceOf(world, *m.via) + offset);
        t.path.push_back(EndOf(world, m) + offset);
    }
    return t;
}

// A dialog or a full-screen ad of the services is open over the game.
bool OverlayOpen(engine::World& world) {
    for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>())
        if (c->sortingOrder >= engine::overlay::kDialogOrder) return true;
    return false;
}

// The world's marks and its idle hint.
class NextTouchSystem : public engine::System {
public:
    static NextTouchSystem* Find(engine::World& world) { return world.GetSystem<NextTouchSystem>(); }
    static NextTouchSystem& Of(engine::World& world) {
        if (NextTouchSystem* s = Find(world)) return *s;
        return *world.AddSystem(std::make_unique<NextTouchSystem>());
    }

    void Add(Mark m) {
        for (const Mark& old : marks)
            if (old.Same(m)) return;
        marks.push_back(std::move(m));
        ++version;
    }
    void Clear(const engine::Component& owner) {
        const size_t before = marks.size();
        std::erase_if(marks, [&](const Mark& m) { return m.owner.Get() == &owner; });
        if (marks.size() != before) ++version;
    }
    int Count() {
        Prune();
        return int(marks.size());
    }
    std::vector<ReadyTouch> Ready(engine::World& world) {
        Prune();
        std::vector<ReadyTouch> out;
        for (const Mark& m : marks)
            if (auto t = Evaluate(world, m)) out.push_back(std::move(*t));
        return out;
    }
    const std::optional<ReadyTouch>& Hinted() const { return hint.Current(); }
    void Remind() {
        idle = idleSeconds;
        sinceLook = kLookEvery;
    }

    float idleSeconds = NextTouch::kDefaultIdleSeconds;

    void Run(engine::Phase phase, engine::World& world) override {
        if (phase == engine::Phase::Input) hint.TakePulseOff();
        if (phase == engine::Phase::EndOfFrame) Tick(world);
    }

private:
    static constexpr float kLookEvery = 0.1f; // seconds between looks at the marks while none shows

    void Prune() {
        const size_t before = marks.size();
        std::erase_if(marks, [](const Mark& m) { return !m.Alive(); });
        if (marks.size() != before) ++version;
    }

    // The pressed object was a ready mark's item at the last look (a press
    // on something marked that cannot be used yet is no progress).
    bool WasReady(const engine::Object* pressed) const {
        return pressed && std::find(readyItems.begin(), readyItems.end(), pressed) != readyItems.end();
    }

    void Tick(engine::World& world) {
        Prune();
        if (marks.empty()) {
            if (hint.Showing()) hint.Hide();
            idle = 0;
            return;
        }
        if (version != seen) {
            seen = version;
            idle = 0;
            sinceLook = kLookEvery; // look again now
        }
        engine::InputSystem& input = engine::InputSystem::Of(world);
        const float dt = world.Time().deltaTime;
        // The child is touching: the hint goes at once, and touching what
        // was marked is progress.
        if (input.PointerPressedThisFrame() || input.PointerHeld()) {
            if (input.PointerPressedThisFrame() && WasReady(input.PressedObject())) idle = 0;
            hint.Hide();
            return;
        }
        sinceLook += world.Time().unscaledDeltaTime;
        if (!hint.Showing() && sinceLook < kLookEvery) {
            if (ready) idle += dt;
            return;
        }
        sinceLook = 0;
        // Something else holds the screen: a loading screen, a dialog or an
        // ad, or the game is paused. The wait starts afresh after it.
        if (world.TimeScale() <= 0 || Loading::Showing(world) || OverlayOpen(world)) {
            idle = 0;
            ready = false;
            readyItems.clear();
            hint.Hide();
            return;
        }
        std::vector<ReadyTouch> now = Ready(world);
        ready = !now.empty();
        readyItems.clear();
        for (const ReadyTouch& t : now) readyItems.push_back(t.item);
        if (!ready) {
            hint.Hide(); // nothing would react now; the wait holds where it is
            return;
        }
        idle += dt;
        if (idle < idleSeconds) {
            hint.Hide();
            return;
        }
        hint.Show(world, now.front());
        hint.Animate(world, dt);
    }

    std::vector<Mark> marks;
    long long version = 0, seen = 0;
    float idle = 0;       // seconds a mark has been ready with no progress
    float sinceLook = kLookEvery;
    bool ready = false;   // a mark was ready at the last look
    std::vector<const engine::Object*> readyItems; // the items of the ready marks at the last look
    IdleHint hint;
};

} // namespace

void NextTouch::Tap(engine::Component& owner, engine::Object& what) {
    engine::World* world = owner.GetWorld();
    if (!world) return;
    Mark m;
    m.owner = &owner;
    m.item = &what;
    NextTouchSystem::Of(*world).Add(std::move(m));
}

void NextTouch::Drag(engine::Component& owner, engine::Object& item, engine::Object& target, DragOptions options) {
    engine::World* world = owner.GetWorld();
    if (!world) return;
    Mark m;
    m.owner = &owner;
    m.item = &item;
    m.target = &target;
    m.drag = true;
    m.via = options.via;
    m.hasVia = options.via != nullptr;
    m.tip = options.tip;
    m.hasTip = options.tip != nullptr;
    m.endOn = options.endOn;
    NextTouchSystem::Of(*world).Add(std::move(m));
}

void NextTouch::Clear(engine::Component& owner) {
    engine::World* world = owner.GetWorld();
    if (!world) return;
    if (NextTouchSystem* s = NextTouchSystem::Find(*world)) s->Clear(owner);
}

void NextTouch::Remind(engine::World& world) {
    if (NextTouchSystem* s = NextTouchSystem::Find(world)) s->Remind();
}

std::vector<ReadyTouch> NextTouch::Ready(engine::World& world) {
    NextTouchSystem* s = NextTouchSystem::Find(world);
    return s ? s->Ready(world) : std::vector<ReadyTouch>{};
}

std::optional<ReadyTouch> NextTouch::Hinted(engine::World& world) {
    NextTouchSystem* s = NextTouchSystem::Find(world);
    return s ? s->Hinted() : std::nullopt;
}

int NextTouch::Count(engine::World& world) {
    NextTouchSystem* s = NextTouchSystem::Find(world);
    return s ? s->Count() : 0;
}

void NextTouch::SetIdleSeconds(engine::World& world, float seconds) {
    if (!(seconds >= 0) || seconds > 3600) {
        engine::LogWarning("NextTouch: an idle wait of " + std::to_string(seconds) + " s is not usable; it stays " +
                           std::to_string(IdleSeconds(world)) + " s");
        return;
    }
    NextTouchSystem::Of(world).idleSeconds = seconds;
}

float NextTouch::IdleSeconds(engine::World& world) {
    NextTouchSystem* s = NextTouchSystem::Find(world);
    return s ? s->idleSeconds : kDefaultIdleSeconds;
}

} // namespace toolkit
