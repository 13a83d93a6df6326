#include "app/headless_host.h"

#include <chrono>
#include <thread>

#include "platform/core/in_flight.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/render/art_cache.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_rect.h"
#include "platform/prefs/prefs.h"
#include "toolkit/next_touch.h"

namespace mirel {

HeadlessHost::HeadlessHost(const Settings& s) : settings(s) { settings.headless = true; }
HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::Start(std::string& error) {
    app = std::make_unique<MirelApp>(settings);
    return app->Start(error);
}

void HeadlessHost::Frame() {
    // Transfers and service checks run on worker threads in real time; while
    // one is out, a little real time per virtual frame keeps a 30 s virtual
    // timeout from passing in milliseconds. Otherwise frames run back to back.
    if (engine::InFlightCount() > 0) std::this_thread::sleep_for(std::chrono::microseconds(500));
    app->Frame(FrameSeconds());
    for (auto& k : keysToRelease) engine::InputSystem::Of(app->GetWorld()).InjectKeyUp(k);
    keysToRelease.clear();
}

// Paths name a root in any open scene, or a scene-qualified "Scene:Root/Child".
// Three forms name what the game marks, for games whose next step is drawn
// at random: "@marked" is the item of the first ready mark, "@target" that
// mark's target (also while its item is being dragged), and "A|B|C" the
// first of A, B, C that is active and is neither the item nor the target of
// a ready mark or of the last "@marked" (a decoy, a wrong place).
engine::Object* HeadlessHost::FindAny(const std::string& path) {
    if (path == "@marked") return FindMarked(false);
    if (path == "@target") return FindMarked(true);
    if (path.find('|') == std::string::npos) return FindNamed(path);
    size_t start = 0;
    while (start <= path.size()) {
        size_t bar = path.find('|', start);
        if (bar == std::string::npos) bar = path.size();
        engine::Object* o = FindNamed(path.substr(start, bar - start));
        if (o && o->ActiveInHierarchy() && !InAMark(o)) return o;
        start = bar + 1;
    }
    return nullptr;
}

engine::Object* HeadlessHost::FindMarked(bool target) {
    auto ready = toolkit::NextTouch::Ready(app->GetWorld());
    if (!ready.empty()) {
        if (!target) {
            lastMarkItem = ready[0].item;
            lastMarkTarget = ready[0].target;
        }
        return target ? ready[0].target : ready[0].item;
    }
    return target ? lastMarkTarget.Get() : nullptr;
}

bool HeadlessHost::InAMark(const engine::Object* o) {
    if (o == lastMarkItem.Get() || o == lastMarkTarget.Get()) return true;
    for (const toolkit::ReadyTouch& t : toolkit::NextTouch::Ready(app->GetWorld()))
        if (t.item == o || t.target == o) return true;
    return false;
}

engine::Object* HeadlessHost::FindNamed(const std::string& path) {
    engine::World& w = app->GetWorld();
    size_t colon = path.find(':');
    if (colon != std::string::npos) {
        engine::Scene* s = w.FindScene(path.substr(0, colon));
        return s ? s->Find(path.substr(colon + 1)) : nullptr;
    }
    return w.FindIncludingInactive(path);
}

// An interface object is aimed at the centre of its rectangle as drawn; the
// point is given as the world point under it, so pressing there in world
// terms lands on the same pixel.
bool HeadlessHost::ObjectPoint(const std::string& path, engine::Vec2& world) {
    return ObjectPointAt(path, {0.5f, 0.5f}, world);
}

// fraction: across the interface rectangle from its bottom-left corner
// (0.5, 0.5 is the centre); an object without one is its own position.
bool HeadlessHost::ObjectPointAt(const std::string& path, engine::Vec2 fraction, engine::Vec2& world) {
    engine::Object* o = FindAny(path);
    if (!o || !o->ActiveInHierarchy()) return false;
    engine::UiNode node = engine::ResolveUiNode(*o, false);
    if (!node.Valid()) {
        world = o->Position().XY();
        return true;
    }
    engine::Vec2 local{node.rect.x + node.rect.w * fraction.x, node.rect.y + node.rect.h * fraction.y};
    engine::Vec2 design = node.toCanvas.Apply(local); // design pixels, y up
    engine::CameraView view = engine::RenderSystem::Of(app->GetWorld()).CurrentView();
    engine::Vec2 screen = view.DesignToScreen({design.x, engine::kDesignHeight - design.y});
    world = view.ScreenToWorld(screen).XY();
    return true;
}

void HeadlessHost::PointerDown(engine::Vec2 w) { engine::InputSystem::Of(app->GetWorld()).InjectPointerDownAt(w); }
void HeadlessHost::PointerMove(engine::Vec2 w) { engine::InputSystem::Of(app->GetWorld()).InjectPointerMoveAt(w); }
void HeadlessHost::PointerUp(engine::Vec2 w) { engine::InputSystem::Of(app->GetWorld()).InjectPointerUpAt(w); }

// A key is held for one frame: it goes up after the next frame.
void HeadlessHost::Key(const std::string& name) {
    engine::InputSystem::Of(app->GetWorld()).InjectKeyDown(name);
    keysToRelease.push_back(name);
}

std::string HeadlessHost::ActiveSceneName() {
    engine::Scene* s = app->GetWorld().ActiveScene();
    return s ? s->Name() : "";
}

bool HeadlessHost::ObjectActive(const std::string& path) {
    engine::Object* o = FindAny(path);
    return o && o->ActiveInHierarchy();
}

bool HeadlessHost::ObjectExists(const std::string& path) { return FindAny(path) != nullptr; }

// A press at the object's place must land on the object itself, a part of it
// or what it is a part of, and a button there must be switched on.
bool HeadlessHost::TakesPresses(const std::string& path, std::string& why) {
    return TakesPressesAt(path, {0.5f, 0.5f}, why);
}

// The centre and a point a little inside each edge: a corner of the
// rectangle may lie outside a round button's shape.
bool HeadlessHost::TakesPressesAllOver(const std::string& path, std::string& why) {
    static const engine::Vec2 points[] = {{0.5f, 0.5f}, {0.5f, 0.92f}, {0.5f, 0.08f}, {0.08f, 0.5f}, {0.92f, 0.5f}};
    for (engine::Vec2 f : points)
        if (!TakesPressesAt(path, f, why)) return false;
    return true;
}

bool HeadlessHost::TakesPressesAt(const std::string& path, engine::Vec2 fraction, std::string& why) {
    engine::Object* o = FindAny(path);
    engine::Vec2 point;
    if (!o || !ObjectPointAt(path, fraction, point)) {
        why = o ? "it is not active" : "there is no such object";
        return false;
    }
    engine::World& world = app->GetWorld();
    engine::InputSystem& input = engine::InputSystem::Of(world);
    engine::Object* hit = input.PressTargetAt(world, input.View().WorldToScreen(point));
    auto related = [](engine::Object* a, engine::Object* b) {
        for (engine::Object* p = a; p; p = p->Parent())
            if (p == b) return true;
        return false;
    };
    if (!hit) {
        why = "nothing takes a press at its place (off screen, shrunk to nothing, or its area is off)";
        return false;
    }
    if (!related(hit, o) && !related(o, hit)) {
        why = "a press there goes to " + hit->Path() + ", which is over it";
        if (fraction.x != 0.5f || fraction.y != 0.5f)
            why = "a press on its edge goes to " + hit->Path() + ", which is over it";
        return false;
    }
    for (engine::Object* target : {hit, o}) {
        if (auto* button = target->GetComponent<engine::UiButton>();
            button && (!button->IsInteractable() || !button->IsActiveAndEnabled())) {
            why = "the button of " + target->Path() + " is switched off";
            return false;
        }
    }
    return true;
}

bool HeadlessHost::ObjectMarked(const std::string& path) {
    engine::Object* o = FindAny(path);
    for (const toolkit::ReadyTouch& t : toolkit::NextTouch::Ready(app->GetWorld()))
        if (o && t.item == o) return true;
    return false;
}

bool HeadlessHost::ObjectHinted(const std::string& path) {
    engine::Object* o = FindAny(path);
    auto hint = toolkit::NextTouch::Hinted(app->GetWorld());
    return o && hint && hint->item == o;
}

bool HeadlessHost::PrefText(const std::string& key, std::string& value) {
    engine::PrefsStore& p = engine::Prefs();
    if (!p.HasKey(key)) return false;
    switch (p.KeyKind(key)) {
    case engine::PrefKind::Int: value = std::to_string(p.GetInt(key, 0)); break;
    case engine::PrefKind::Float: value = std::to_string(p.GetFloat(key, 0)); break;
    default: value = p.GetString(key, ""); break;
    }
    return true;
}

bool HeadlessHost::Screenshot(const std::string& path, std::string& error) {
    // A shot shows the finished art: the vector pictures the frame asked for
    // are waited for and the frame drawn again with them, so shots are the
    // same on every run.
    engine::ArtCache& art = engine::SharedArtCache();
    const std::uint64_t pictures = art.VectorCount();
    app->Render(target);
    art.FinishVectorArt();
    if (art.VectorCount() != pictures) app->Render(target);
    if (!target.SaveScreenshot(path)) {
        error = "cannot save " + path;
        return false;
    }
    return true;
}

void HeadlessHost::Draw(engine::HeadlessTarget& picture) {
    app->Render(picture);
    app->SetScreenSize(target.Width(), target.Height());
}

void HeadlessHost::Focus(bool focused) { app->ApplicationFocus(focused); }

void HeadlessHost::Relaunch() {
    app->Shutdown();
    app = std::make_unique<MirelApp>(settings);
    std::string error;
    if (!app->Start(error)) engine::LogError("relaunch failed: " + error);
}

} // namespace mirel
