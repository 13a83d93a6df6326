#pragma once
// Tweens for game code: start one with a factory below, shape it through the
// returned handle, control it by handle or by target.
//
//   Tween::LocalMoveX(panel, 0, 0.5f).SetEase(Ease::InCubic).OnComplete(...);
//   Tween::PunchScale(button, {0.1f, 0.1f, 0.1f}, {.seconds = 0.2f, .vibrato = 10});
//   Tween::Kill(panel);              // stop its tweens where they are
//   Tween::Rewind(panel);            // put its values back, drop callbacks
//
// Every tween starts with OutQuad easing, no delay, one loop. It plays on
// game time from the tweens phase of the frame it is made in (a tween made
// by a tween callback waits for the next frame), keeps playing while its
// target is hidden, and dies without callbacks when the target is destroyed.
// Rotations are literal degrees about z: "to 720" makes two turns.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/path_tween.h"
#include "platform/tween/punch_tween.h"
#include "platform/tween/sequence.h"
#include "platform/tween/spiral_tween.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/value_tween.h"

namespace engine {

class Tween {
public:
    Tween() = delete;

    // ---- transform: world (Move, Rotate) and local (LocalMove, LocalRotate, Scale)
    static TweenHandle Move(Object* obj, Vec3 to, float duration);
    static TweenHandle MoveX(Object* obj, float to, float duration);
    static TweenHandle MoveY(Object* obj, float to, float duration);
    static TweenHandle MoveZ(Object* obj, float to, float duration);
    static TweenHandle LocalMove(Object* obj, Vec3 to, float duration);
    static TweenHandle LocalMoveX(Object* obj, float to, float duration);
    static TweenHandle LocalMoveY(Object* obj, float to, float duration);
    static TweenHandle LocalMoveZ(Object* obj, float to, float duration);
    static TweenHandle Rotate(Object* obj, float degrees, float duration);
    static TweenHandle LocalRotate(Object* obj, float degrees, float duration);
    static TweenHandle Scale(Object* obj, Vec3 to, float duration);
    static TweenHandle Scale(Object* obj, float uniform, float duration); // all three axes
    static TweenHandle ScaleX(Object* obj, float to, float duration);
    static TweenHandle ScaleY(Object* obj, float to, float duration);
    static TweenHandle ScaleZ(Object* obj, float to, float duration);

    // ---- punch (local values; see punch_tween.h for the keyframe rule)
    // Named, for calls that read: PunchScale(obj, {0, 0.1f, 0}, {.seconds = 1, .vibrato = 4}).
    struct Punch {
        float seconds = 1;
        float vibrato = 10;   // about swings per second
        float elasticity = 1; // how far each swing goes back past the start (0..1)
    };
    static TweenHandle PunchPosition(Object* obj, Vec3 amount, Punch p) { return PunchPosition(obj, amount, p.seconds, p.vibrato, p.elasticity); }
    static TweenHandle PunchScale(Object* obj, Vec3 amount, Punch p) { return PunchScale(obj, amount, p.seconds, p.vibrato, p.elasticity); }
    static TweenHandle PunchRotation(Object* obj, float degrees, Punch p) { return PunchRotation(obj, degrees, p.seconds, p.vibrato, p.elasticity); }
    static TweenHandle PunchPosition(Object* obj, Vec3 amount, float duration, float vibrato = 10, float elasticity = 1);
    static TweenHandle PunchScale(Object* obj, Vec3 amount, float duration, float vibrato = 10, float elasticity = 1);
    static TweenHandle PunchRotation(Object* obj, float degrees, float duration, float vibrato = 10, float elasticity = 1);

    // ---- shapes
    // World move along cubic Bézier segments (see path_tween.h).
    static TweenHandle Path(Object* obj, std::vector<BezierSegment> segments, float duration, int resolution = 10);
    // Local move along a spiral (see spiral_tween.h).
    static TweenHandle Spiral(Object* obj, float duration, SpiralOptions options = {});

    // ---- any value (float, Vec2, Vec3, Color) through a getter and a setter:
    // alpha, colour, fill amount, scroll position. The tween lives and dies
    // with owner. Values are not clamped: Back and Elastic overshoot.
    template <class V>
    static TweenHandle To(Component* owner, std::type_identity_t<std::function<V()>> get,
                          std::type_identity_t<std::function<void(const V&)>> set, V to, float duration) {
        return Launch(std::make_shared<ValueTween<V>>(TweenTarget::Of(owner), std::move(get), std::move(set), to, duration), "To");
    }
    template <class V>
    static TweenHandle To(Object* owner, std::type_identity_t<std::function<V()>> get,
                          std::type_identity_t<std::function<void(const V&)>> set, V to, float duration) {
        return Launch(std::make_shared<ValueTween<V>>(TweenTarget::Of(owner), std::move(get), std::move(set), to, duration), "To");
    }

    // ---- by target. An object reaches the tweens of the object and of its
    // components, and every sequence holding one; a component only its own.
    // Each returns how many tweens or sequences it reached.
    // Stops them where they are; with complete, as Complete.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Component* target, bool complete = false);
    // Jumps them to their end values with their callbacks (endless loops
    // end with their current loop).
    static int Complete(const Object* target);
    static int Complete(const Component* target);
    // Puts their values back as before they started and stops them; no
    // callback of theirs runs any more.
    static int Rewind(const Object* target);
    static int Rewind(const Component* target);
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Component* target);

    // Puts a made tween into its target's world.
    static TweenHandle Launch(std::shared_ptr<TweenBase> tween, const char* kind);
};

// The tween module defines no component types; easing and loop names for
// scene data come with platform/tween/ease_names.h.
void RegisterTweenTypes();

} // namespace engine
