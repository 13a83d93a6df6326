#pragma once
// The pointer and the keys (rule 8). Events come in from the window, the
// script runner or tests, and are handled at the input phase of the next
// frame, in the order they came.
//
// One pointer (multi-touch off): a second press while one is held is ignored.
// A press goes to the topmost thing under it: interface widgets first
// (PointerTarget), then the world's live contact areas that take the pointer,
// in draw order (PhysicsSystem::OverlapPoint). A press outside the camera's
// viewport (on the letterbox bars) hits nothing. The object pressed keeps
// the pointer until release:
//   - OnPointerDown on the press;
//   - OnPointerDrag on every later frame the pointer stays down, moving or
//     not, and once more just before a release that moved since the last one;
//   - OnPointerUp on release, wherever the pointer is;
//   - OnPointerClick after the up, when the release is over that same object
//     (it is the topmost thing there).
// Every active and enabled component of the pressed object hears these. An
// object destroyed (from the moment it is queued) or hidden while pressed
// lets go silently: nothing more is sent for that press. A cancel (the window lost focus) sends up, no click.
// Polling reads the state as of this frame's input phase.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/camera_view.h"
#include "platform/input/pointer_event.h"

namespace engine {

// Cancelled: the press ended without a release of the finger (the window
// lost focus); the pointer is up, and nothing was dropped.
enum class PointerPhase { None, Began, Moved, Stationary, Ended, Cancelled };

class InputSystem : public System {
public:
    // The world's input system, made on first use.
    static InputSystem& Of(World& world);

    void Run(Phase phase, World& world) override;

    // ---- events in
    void InjectPointerDown(Vec2 screen);
    void InjectPointerMove(Vec2 screen);
    void InjectPointerUp(Vec2 screen);
    void InjectPointerCancel();
    // The same at world points, turned into screen points by the current view.
    void InjectPointerDownAt(Vec2 world) { InjectPointerDown(view.WorldToScreen(world)); }
    void InjectPointerMoveAt(Vec2 world) { InjectPointerMove(view.WorldToScreen(world)); }
    void InjectPointerUpAt(Vec2 world) { InjectPointerUp(view.WorldToScreen(world)); }
    void InjectKeyDown(std::string_view name);
    void InjectKeyUp(std::string_view name);
    // The window lost focus or the app went to the background: the pointer
    // is cancelled and every held key goes up.
    void InjectReleaseAll();

    // ---- camera (the renderer sets the main camera's view every frame)
    // An invalid view (a minimised window) is refused with one warning; the
    // last good one stays.
    void SetCameraView(const CameraView& v);
    const CameraView& View() const { return view; }

    // ---- polling
    bool PointerHeld() const { return held; }
    bool PointerPressedThisFrame() const { return pressedThisFrame; }
    bool PointerReleasedThisFrame() const { return releasedThisFrame; }
    // The press of this frame's release was cancelled (not lifted).
    bool PointerCancelledThisFrame() const { return cancelledThisFrame; }
    PointerPhase GetPointerPhase() const;
    Vec2 PointerScreen() const { return screen; }
    Vec3 PointerWorld() const { return view.ScreenToWorld(screen); }
    // The object holding the current press, if any.
    Object* PressedObject() const { return captured.Get(); }
    // World distance the held press has moved from where it went down.
    float PressTravel() const;
    // The held press is no longer a tap (a scroll took it): its release sends
    // up but no click. A new press is a tap again.
    void CancelClick() { clickCancelled = held; }
    bool ClickCancelled() const { return clickCancelled; }
    // The object a press at this screen point would go to now (nullptr:
    // nothing takes it there).
    Object* PressTargetAt(World& world, Vec2 screen) const { return Pick(world, screen).object.Get(); }

    bool KeyDown(std::string_view name) const;  // went down this frame
    bool KeyHeld(std::string_view name) const;
    bool KeyUp(std::string_view name) const;    // went up this frame
    bool BackPressed() const { return KeyDown("Escape"); }

private:
    enum class Type { Down, Move, Up, Cancel, KeyDown, KeyUp };
    struct Queued {
        Type type;
        Vec2 screen;
        std::string key;
    };
    enum class Hook { Down, Drag, Up, Click };
    struct Hit {
        Handle<Object> object;
        bool onInterface = false;
    };

    Hit Pick(World& world, Vec2 at) const;
    void Press(World& world, Vec2 at);
    void Release(World& world, Vec2 at, bool click);
    void Send(Hook hook);
    bool CaptureHolds();

    CameraView view;
    bool warnedBadView = false;
    std::vector<Queued> queue;

    bool held = false;
    bool pressedThisFrame = false, releasedThisFrame = false, movedThisFrame = false, cancelledThisFrame = false;
    long long pressFrame = -1;
    Vec2 screen{kDesignWidth / 2, kDesignHeight / 2};
    Vec2 pressScreen;
    Vec3 pressWorld;
    Vec3 lastSentWorld;
    bool movedSinceSent = false;
    Handle<Object> captured;
    bool capturedOnInterface = false;
    bool clickCancelled = false;

    std::set<std::string> keysHeld, keysDown, keysUp;
};

// Shorthand for game code: the current world's input.
inline InputSystem& Input() { return InputSystem::Of(World::Current()); }

} // namespace engine
