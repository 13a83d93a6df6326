#pragma once
// A colour as four bytes (straight, not premultiplied alpha), and the one
// rounding rule between float colours and bytes: nearest, so 0.002 stores as
// 1/255 and 0.02 as 5/255 (a value never rounds up past a threshold it was
// meant to stay under).
#include <cstdint>

#include "platform/core/math.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

inline std::uint8_t ToByte(float v) {
    if (!(v > 0)) return 0; // also NaN
    if (v >= 1) return 255;
    return std::uint8_t(v * 255.0f + 0.5f);
}

inline Color32 ToColor32(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
inline Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Packed premultiplied pixels of bitmaps and frames: R in the low byte, then
// G, B, A (the byte order R,G,B,A in memory on little-endian machines).
inline std::uint32_t PackPremultiplied(Color32 c) {
    auto mul = [](unsigned v, unsigned a) { unsigned t = v * a + 128; return (t + (t >> 8)) >> 8; };
    return mul(c.r, c.a) | (mul(c.g, c.a) << 8) | (mul(c.b, c.a) << 16) | (unsigned(c.a) << 24);
}

inline Color32 UnpackPremultiplied(std::uint32_t p) {
    unsigned a = p >> 24;
    if (a == 0) return {0, 0, 0, 0};
    auto un = [a](unsigned v) { unsigned t = (v * 255 + a / 2) / a; return std::uint8_t(t > 255 ? 255 : t); };
    return {un(p & 0xFF), un((p >> 8) & 0xFF), un((p >> 16) & 0xFF), std::uint8_t(a)};
}

} // namespace engine
