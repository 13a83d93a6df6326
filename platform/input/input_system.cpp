/*
 * Turns queued pointer and key events into polling state for the frame and into callbacks on the
 * object that took the press. The Inject methods only append to the queue; Run drains it in the
 * input phase, and Press, Release and Send do the dispatch. Press picks one object and keeps a
 * handle to it, and the later drags, up and click go to that object once CaptureHolds has
 * confirmed that it can still hear them. The pointer position is shared by these steps and is
 * updated before the Send that reads it.
 */
#include "platform/input/input_system.h"

#include <cmath>
#include <exception>

#include "platform/core/log.h"
#include "platform/input/key_names.h"
#include "platform/input/pointer_target.h"
#include "platform/physics/physics_system.h"

namespace engine {

InputSystem& InputSystem::Of(World& world) {
    if (auto* existing = world.GetSystem<InputSystem>()) return *existing;
    return *world.AddSystem(std::make_unique<InputSystem>());
}

// ---- events in ------------------------------------------------------------

void InputSystem::InjectPointerDown(Vec2 s) { queue.push_back({Type::Down, s, {}}); }
void InputSystem::InjectPointerMove(Vec2 s) { queue.push_back({Type::Move, s, {}}); }
void InputSystem::InjectPointerUp(Vec2 s) { queue.push_back({Type::Up, s, {}}); }
void InputSystem::InjectPointerCancel() { queue.push_back({Type::Cancel, {}, {}}); }

void InputSystem::InjectKeyDown(std::string_view name) {
    // Names are brought to one form before they are queued, so a key that went down as "Esc" can
    // go up as "Escape".
    std::string key = CanonicalKeyName(name);
    if (key.empty()) {
        LogWarning("a key went down without a name; ignored");
        return;
    }
    queue.push_back({Type::KeyDown, {}, std::move(key)});
}

void InputSystem::InjectKeyUp(std::string_view name) {
    std::string key = CanonicalKeyName(name);
    if (key.empty()) {
        LogWarning("a key went up without a name; ignored");
        return;
    }
    queue.push_back({Type::KeyUp, {}, std::move(key)});
}

void InputSystem::InjectReleaseAll() {
    InjectPointerCancel();
    // Replays the queue over the held keys to find those that would still be down. With R held and
    // "R up, Space down" queued, only Space is given an up.
    std::set<std::string> pending = keysHeld; // and keys that went down since the last frame
    for (auto& q : queue)
        if (q.type == Type::KeyDown) pending.insert(q.key);
        else if (q.type == Type::KeyUp) pending.erase(q.key);
    for (auto& k : pending) queue.push_back({Type::KeyUp, {}, k});
}

void InputSystem::SetCameraView(const CameraView& v) {
    if (!v.IsValid()) {
        if (!warnedBadView) LogWarning("camera view refused (zero or non-finite size); the last good one stays");
        warnedBadView = true;
        return;
    }
    // A good view rearms the warning, so the next run of bad ones is logged once again.
    warnedBadView = false;
    view = v;
}

// ---- frame ------------------------------------------------------------------

void InputSystem::Run(Phase phase, World& world) {
    if (phase != Phase::Input) return;
    // These flags describe one frame only and are cleared before the queue is read; held and
    // keysHeld carry over.
    pressedThisFrame = releasedThisFrame = movedThisFrame = cancelledThisFrame = false;
    keysDown.clear();
    keysUp.clear();

    std::vector<Queued> events;
    // The swap also keeps the loop's iterators valid, since a handler's push_back goes to the
    // other vector.
    events.swap(queue); // anything injected by a handler waits for the next frame
    for (auto& e : events) {
        switch (e.type) {
        case Type::Down:
            if (held) break; // a second pointer: multi-touch is off
            Press(world, e.screen);
            break;
        case Type::Move:
            if (!(e.screen == screen)) {
                screen = e.screen;
                movedThisFrame = true;
                if (held) movedSinceSent = true;
            }
            break;
        case Type::Up:
            // An up without a press, such as the one that follows a cancel, does nothing.
            if (!held) break;
            if (!(e.screen == screen)) {
                // The up may carry a newer position than the last move; marking it as movement
                // makes Release send a final drag first.
                screen = e.screen;
                movedThisFrame = true;
                movedSinceSent = true;
            }
            Release(world, e.screen, true);
            break;
        case Type::Cancel:
            if (held) {
                Release(world, screen, false);
                cancelledThisFrame = true;
            }
            break;
        case Type::KeyDown:
            // insert tells whether the key was new, so a second down of a held key is not a new
            // press. A key tapped within one frame ends up in both keysDown and keysUp.
            if (keysHeld.insert(e.key).second) keysDown.insert(e.key);
            break;
        case Type::KeyUp:
            if (keysHeld.erase(e.key)) keysUp.insert(e.key);
            break;
        }
    }

    // Sent once after all events, however many moves came in. The frame of the press is left out
    // because its Down has just gone out.
    if (held && pressFrame != world.Time().frameCount && CaptureHolds()) Send(Hook::Drag);
}

void InputSystem::Press(World& world, Vec2 at) {
    held = true;
    pressedThisFrame = true;
    pressFrame = world.Time().frameCount;
    if (!(at == screen)) movedThisFrame = true;
    screen = pressScreen = at;
    // lastSentWorld starts at the press point, so the Down event carries a zero delta.
    pressWorld = lastSentWorld = view.ScreenToWorld(at);
    movedSinceSent = false;
    clickCancelled = false;
    // A press that hits nothing still counts as held, with an empty capture: polling sees it, but
    // no component is called.
    Hit hit = Pick(world, at);
    captured = hit.object;
    capturedOnInterface = hit.onInterface;
    if (CaptureHolds()) Send(Hook::Down);
}

void InputSystem::Release(World& world, Vec2 at, bool click) {
    // This drag goes out while held is still true; the handlers of the up and the click already
    // see the pointer as released.
    if (movedSinceSent && CaptureHolds()) Send(Hook::Drag);
    held = false;
    releasedThisFrame = true;
    if (CaptureHolds()) {
        Send(Hook::Up);
        // The capture is checked again because an up handler may have destroyed or hidden the
        // object. Picking again at the release point means a press that slid onto another object
        // ends without a click.
        if (click && !clickCancelled && CaptureHolds() && Pick(world, at).object == captured) Send(Hook::Click);
    }
    captured = nullptr;
    capturedOnInterface = false;
    clickCancelled = false;
}

float InputSystem::PressTravel() const {
    if (!held) return 0;
    // The press point was fixed with the view of that moment and this one uses the current view,
    // so a moving camera adds travel even when the pointer rests.
    Vec3 now = view.ScreenToWorld(screen);
    return std::hypot(now.x - pressWorld.x, now.y - pressWorld.y);
}

// Whether the pressed object may still hear this press; one destroyed (or
// queued for it) or hidden lets go for good.
bool InputSystem::CaptureHolds() {
    Object* o = captured.Get();
    bool holds = o && o->ActiveInHierarchy();
    // The whole parent chain is searched, so an ancestor queued for destruction ends the capture
    // too.
    for (Object* p = o; holds && p; p = p->Parent()) holds = !p->DestroyQueued();
    // Emptying the handle makes the answer stick: an object hidden and shown again does not get
    // this press back.
    if (!holds) captured = nullptr;
    return holds;
}

void InputSystem::Send(Hook hook) {
    Object* target = captured.Get();
    if (!target) return;
    PointerEvent e;
    e.screen = screen;
    e.world = view.ScreenToWorld(screen);
    e.pressScreen = pressScreen;
    e.pressWorld = pressWorld;
    // Measured from the last point sent. A press at x = 1 with drags at 3 and 4 gives deltas 0, 2
    // and 1, which add up to the whole travel.
    e.delta = e.world - lastSentWorld;
    e.pressed = captured;
    e.onInterface = capturedOnInterface;
    lastSentWorld = e.world;
    movedSinceSent = false;

    // Handlers may add or destroy components, so handles are collected first and each is resolved
    // again just before its call.
    std::vector<Handle<Component>> listeners;
    for (auto& c : target->Components()) listeners.emplace_back(c.get());
    for (auto& h : listeners) {
        Component* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        switch (hook) {
        case Hook::Down: World::Guard(c, "OnPointerDown", [&] { c->OnPointerDown(e); }); break;
        case Hook::Drag: World::Guard(c, "OnPointerDrag", [&] { c->OnPointerDrag(e); }); break;
        case Hook::Up: World::Guard(c, "OnPointerUp", [&] { c->OnPointerUp(e); }); break;
        case Hook::Click: World::Guard(c, "OnPointerClick", [&] { c->OnPointerClick(e); }); break;
        }
    }
}

InputSystem::Hit InputSystem::Pick(World& world, Vec2 at) const {
    if (!view.InViewport(at)) return {};

    Component* best = nullptr;
    int bestOrder = 0;
    for (PointerTarget* t : world.FindObjectsOfType<PointerTarget>()) {
        auto* c = dynamic_cast<Component*>(t);
        if (!c || c->GetObject().DestroyQueued()) continue;
        int order = 0;
        bool hit = false;
        try {
            // hit stays false when the test throws, so the failing widget is logged, counts as a
            // miss, and the others are still asked.
            hit = t->HitTest(at, view, order);
        } catch (const std::exception& ex) {
            LogError("hit test of " + c->Type().name + " on " + c->GetObject().Path() + " failed: " + ex.what());
        } catch (...) {
            LogError("hit test of " + c->Type().name + " on " + c->GetObject().Path() + " failed");
        }
        // The >= lets the later of two equal orders win: with hits of order 3, 5 and 5 the third
        // is taken.
        if (hit && (!best || order >= bestOrder)) {
            best = c;
            bestOrder = order;
        }
    }
    // A widget hit ends the search, so a world area beneath it is not considered.
    if (best) return {Handle<Object>(&best->GetObject()), true};

    for (ContactArea* area : PhysicsSystem::Of(world).OverlapPoint(view.ScreenToWorld(at).XY()))
        if (area->pointer) return {Handle<Object>(&area->GetObject()), false};
    return {};
}

// ---- polling ----------------------------------------------------------------

PointerPhase InputSystem::GetPointerPhase() const {
    // A cancel sets the released flag too, so it is tested first. A press and release within one
    // frame report Ended rather than Began, while a new press after a release reports Began
    // because held is true again.
    if (cancelledThisFrame && !held) return PointerPhase::Cancelled;
    if (releasedThisFrame && !held) return PointerPhase::Ended;
    if (pressedThisFrame) return PointerPhase::Began;
    if (held) return movedThisFrame ? PointerPhase::Moved : PointerPhase::Stationary;
    return PointerPhase::None;
}

bool InputSystem::KeyDown(std::string_view name) const { return keysDown.count(CanonicalKeyName(name)) > 0; }
bool InputSystem::KeyHeld(std::string_view name) const { return keysHeld.count(CanonicalKeyName(name)) > 0; }
bool InputSystem::KeyUp(std::string_view name) const { return keysUp.count(CanonicalKeyName(name)) > 0; }

} // namespace engine
