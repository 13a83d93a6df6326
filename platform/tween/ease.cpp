/*
 * Maps a tween's progress in time to its progress in value. EvaluateEase settles both ends first,
 * so the helpers above it receive a t strictly between 0 and 1, and then picks the formula for the
 * requested curve. Power and bounce curves get their out form by mirroring the in form, or the
 * reverse, and their in-out form from two half-size copies joined at t = 0.5. No state is kept, so
 * a result depends on the arguments alone.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas that join at the value 1. Since d * d equals n, the first arc reaches 1 at t = 1
// / d. Each later arc is shifted to its own lowest point and raised to meet 1 again: at t = 2 / d
// the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Penner's elastic with amplitude a and period p; t is in (0, 1).
float InElastic(float t, float a, float p) {
    float s;
    // s shifts the wave so that the curve lands on 1 at its end. An amplitude of exactly 1 gives p
    // / 4 from the asin too; below 1, asin(1 / a) has no result, so that case is set by hand. With
    // a = 2 the shift is p / 12.
    if (a < 1) { a = 1; s = p / 4; }
    else s = p / (2 * kPi) * std::asin(1 / a);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

float OutElastic(float t, float a, float p) {
    float s;
    if (a < 1) { a = 1; s = p / 4; }
    else s = p / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    float s;
    if (a < 1) { a = 1; s = p / 4; }
    else s = p / (2 * kPi) * std::asin(1 / a);
    // t now runs from -1 to 1. Both halves give 0.5 at t = 0, so the curve has no jump in the
    // middle.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
float InOutPower(float t, int n) {
    // The factor 2^(n - 1) makes the first half end at 0.5, where the second begins. Cubic at t =
    // 0.25 gives 4 * 0.015625 = 0.0625.
    return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

// Flash: the time is cut into an odd number of equal passes that run
// start -> end, end -> start, ... and finish at the end; each pass follows
// the linear, in, out or in-out quadratic shape.
float FlashCurve(float t, int flashes, int shape) {
    int n = std::max(1, flashes);
    if (n % 2 == 0) ++n;
    float scaled = t * float(n);
    // With flashes = 2, n becomes 3; t = 0.4 then gives scaled = 1.2, pass 1 and u = 0.2, which
    // the linear shape returns as 0.8 because odd passes run back. The min keeps the pass in range
    // should rounding lift scaled to n.
    int pass = std::min(n - 1, int(scaled));
    float u = scaled - float(pass);
    switch (shape) {
    case 1: u = InPower(u, 2); break;
    case 2: u = OutPower(u, 2); break;
    case 3: u = InOutPower(u, 2); break;
    default: break;
    }
    return pass % 2 == 0 ? u : 1 - u;
}

} // namespace

float EvaluateEase(Ease ease, float t, const EaseOptions& o) {
    if (!(t > 0)) return 0; // NaN too
    if (t >= 1) return 1;
    const float s = o.overshoot;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: { float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
    case Ease::InOutBack: {
        float s2 = s * 1.525f;
        float u = t * 2;
        if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
        u -= 2;
        return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    // The helpers divide by the period, so zero, negative and NaN periods are replaced before the
    // call.
    case Ease::InElastic: return InElastic(t, o.amplitude, o.period > 0 ? o.period : 0.3f);
    case Ease::OutElastic: return OutElastic(t, o.amplitude, o.period > 0 ? o.period : 0.3f);
    case Ease::InOutElastic: return InOutElastic(t, o.amplitude, o.period > 0 ? o.period : 0.45f);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return FlashCurve(t, o.flashes, 0);
    case Ease::InFlash: return FlashCurve(t, o.flashes, 1);
    case Ease::OutFlash: return FlashCurve(t, o.flashes, 2);
    case Ease::InOutFlash: return FlashCurve(t, o.flashes, 3);
    }
    return OutPower(t, 2); // an unknown value from data behaves like the default
}

} // namespace engine
