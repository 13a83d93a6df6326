#pragma once
// Arithmetic on the value types a tween can animate (float, Vec2, Vec3,
// Color), so one tween template serves them all.
#include "platform/core/math.h"

namespace engine::tweenvalue {

inline float Plus(float a, float b) { return a + b; }
inline float Minus(float a, float b) { return a - b; }
inline float Times(float a, float s) { return a * s; }

inline Vec2 Plus(Vec2 a, Vec2 b) { return a + b; }
inline Vec2 Minus(Vec2 a, Vec2 b) { return a - b; }
inline Vec2 Times(Vec2 a, float s) { return a * s; }

inline Vec3 Plus(Vec3 a, Vec3 b) { return a + b; }
inline Vec3 Minus(Vec3 a, Vec3 b) { return a - b; }
inline Vec3 Times(Vec3 a, float s) { return a * s; }

inline Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// a at 0 and b at 1 exactly (a + (b - a) * 1 can miss b by an ulp).
template <class V>
V Between(const V& a, const V& b, float f) {
    if (f == 0) return a;
    if (f == 1) return b;
    return Plus(a, Times(Minus(b, a), f));
}

} // namespace engine::tweenvalue
