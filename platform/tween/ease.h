#pragma once
// Easing curves: how a tween's progress (0..1 in time) maps to progress in
// value. Every curve gives exactly 0 at 0 and exactly 1 at 1; Back and
// Elastic leave 0..1 in between. Flash is our own (see EvaluateEase).
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

// Every tween starts with this curve.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Shape settings of the curves that have them; the defaults are the usual
// Penner values.
struct EaseOptions {
    float overshoot = 1.70158f; // Back: how far it pulls past the ends
    float amplitude = 1.0f;     // Elastic: peak height (values below 1 act as 1)
    float period = 0.0f;        // Elastic: length of one wave; 0 = 0.3 (0.45 for InOut)
    int flashes = 3;            // Flash: passes between start and end; even counts get one more
};

// The curve's value at t; t is clamped to 0..1.
float EvaluateEase(Ease ease, float t, const EaseOptions& options = {});

} // namespace engine
