#pragma once
// What a backend draws (the rasteriser on the CPU, GlBackend on the GPU): a
// frame as solid fills followed by textured quads with everything each needs
// (transform, tint, crop, clip, radial fill, masks), in drawing order.
// Pointers into bitmaps must stay valid until the list has been drawn.
#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/bitmap.h"

namespace engine {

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

// A rectangle of the frame set to one colour (replacing what is there).
struct SolidRect {
    IntRect rect;
    std::uint32_t color = 0; // premultiplied RGBA8
};

struct DrawCmd {
    const Bitmap* image = nullptr; // always the bitmap itself: backends choose its smaller levels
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
    // Adds a quad of image drawn through toTarget.
    DrawCmd& AddImage(const Bitmap& image, const Affine& toTarget, std::uint32_t tint = 0xFFFFFFFF);
    // Registers a mask for the next commands; returns its index (commands
    // name a run of masks by first index and count).
    int AddMask(const Bitmap& image, const Affine& texelToTarget);
    void AddFill(const IntRect& rect, std::uint32_t premultiplied) { fills.push_back({rect, premultiplied}); }
    void Clear() { fills.clear(); cmds.clear(); masks.clear(); }

    std::vector<SolidRect> fills; // drawn first, in order
    std::vector<DrawCmd> cmds;
    std::vector<MaskRef> masks;
};

// The level of image to sample when drawn through toTarget (a smaller one
// when it is drawn at less than half its size), and the same map for it.
int ChooseLevel(const Bitmap& image, const Affine& toTarget);
Affine LevelMap(const Bitmap& image, int level, const Affine& toTarget);

// An affine that scales texel space (x, y) by (sx, sy) first.
inline Affine ScaleMap(float sx, float sy) { Affine m; m.a = sx; m.d = sy; return m; }
inline Affine TranslateMap(float x, float y) { Affine m; m.tx = x; m.ty = y; return m; }

} // namespace engine
