/*
 * Works out the swing count of a punch and its strength at a given progress, as plain functions
 * that the PunchTween template calls.
 */
#include "platform/tween/punch_tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Vibrato 10 over 0.5 seconds gives 5 swings. The cap is applied before the conversion to int,
// which a huge float would overflow.
int PunchSwings(float vibrato, float duration) {
    float n = std::round(vibrato * duration);
    if (!(n >= 1)) return 1; // NaN too
    return int(std::min(n, 1000.0f));
}

// With 2 swings and elasticity 1 the keyframes are 0, 1, -0.5, 0; f = 0.5 lies halfway between the
// middle two and gives 0.25.
float PunchFactor(float f, int swings, float elasticity) {
    if (!(f > 0) || f >= 1) return 0; // overshooting easings hold at the ends
    const int n = std::max(1, swings);
    const int segments = n + 1;
    // keyframe k: 0 -> 0, 1..n -> the swings, n + 1 -> 0
    auto key = [&](int k) -> float {
        if (k <= 0 || k > n) return 0;
        float size = float(n - k + 1) / float(n);
        return k % 2 == 1 ? size : -size * elasticity;
    };
    const float scaled = f * float(segments);
    const int seg = std::min(segments - 1, int(scaled));
    const float s = scaled - float(seg);
    const float a = key(seg), b = key(seg + 1);
    const float smooth = 0.5f - 0.5f * std::cos(3.14159265358979f * s);
    return a + (b - a) * smooth;
}

} // namespace engine
