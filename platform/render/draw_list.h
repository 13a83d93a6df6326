#pragma once
// What the rasteriser draws: a list of textured quads with everything each
// needs (transform, tint, crop, clip, radial fill, masks), in drawing order.
// Pointers into bitmaps must stay valid until the list has been drawn.
#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/bitmap.h"

namespace engine {

// Pixel rectangle [x0, x1) x [y0, y1) of a frame, rows from the top.
struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    IntRect Intersect(const IntRect& o) const;
    constexpr bool operator==(const IntRect&) const = default;
};

// Shows only the part of a quad swept by an angle around a centre (a radial
// fill): the centre in image fractions (0..1, y down), angles as the image
// shows them, from startDegrees (0 = up, 90 = right) for sweep degrees
// clockwise (or counter-clockwise).
struct RadialFill {
    bool on = false;
    Vec2 center{0.5f, 0.5f};
    float startDegrees = 0;
    float sweepDegrees = 360;
    bool clockwise = true;
};

// A mask shape: a bitmap whose alpha scales the coverage of what it masks.
struct MaskRef {
    const Bitmap* image = nullptr;
    Affine toTexel; // frame pixel -> mask texel
};

struct DrawCmd {
    const Bitmap* image = nullptr;
    Affine toTarget;               // texel (x right, y down, origin top-left) -> frame pixel
    std::uint32_t tint = 0xFFFFFFFF; // premultiplied RGBA8 multiplier
    Rect crop{0, 0, 1, 1};         // part of the image drawn, in image fractions (y down)
    IntRect clip{0, 0, 1 << 30, 1 << 30};
    RadialFill radial;
    // Masks (into DrawList::masks): the quad shows where any of them covers
    // (or, with maskOutside, where none does).
    int maskFirst = 0, maskCount = 0;
    bool maskOutside = false;
};

class DrawList {
public:
    // Adds a quad of image drawn through toTarget, choosing a smaller level
    // of the image when it is drawn at less than half its size. Builds levels:
    // call on the thread that owns the images.
    DrawCmd& AddImage(const Bitmap& image, const Affine& toTarget, std::uint32_t tint = 0xFFFFFFFF);
    // Registers masks for the next commands; returns {first, count} to store in them.
    int AddMask(const Bitmap& image, const Affine& texelToTarget);
    void Clear() { cmds.clear(); masks.clear(); }

    std::vector<DrawCmd> cmds;
    std::vector<MaskRef> masks;
};

// The level of image to sample when drawn through toTarget, and the same map for it.
int ChooseLevel(const Bitmap& image, const Affine& toTarget);
Affine LevelMap(const Bitmap& image, int level, const Affine& toTarget);

// An affine that scales texel space (x, y) by (sx, sy) first.
inline Affine ScaleMap(float sx, float sy) { Affine m; m.a = sx; m.d = sy; return m; }
inline Affine TranslateMap(float x, float y) { Affine m; m.tx = x; m.ty = y; return m; }

} // namespace engine
