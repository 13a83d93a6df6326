#pragma once
// What a drawable gets when it is its turn to draw: the art cache, the list
// to add to, and the maps from world to frame pixels.
#include "platform/core/object.h"
#include "platform/render/art_cache.h"
#include "platform/render/draw_list.h"

namespace engine {

// The masks that apply to one drawable (see SpriteMask).
struct MaskUse {
    int first = 0, count = 0;
    bool outside = false; // visible outside the masks rather than inside
};

struct DrawContext {
    ArtCache& art;
    DrawList& list;
    Affine worldToFrame;     // world units -> frame pixels (y down)
    float pixelsPerUnit = 1; // frame pixels per world unit
    IntRect clip;            // the camera's viewport
    MaskUse masks;           // for the drawable being drawn
};

// Rotation by degrees (counter-clockwise, y up), as the transform uses.
Affine RotateMap(float degrees);
// Frame pixels per unit of a space mapped by m (by area), for choosing the
// size to rasterise art at.
float PixelScale(const Affine& m);
// The map from an art bitmap's texels to its sprite's local units.
Affine TexelToLocal(const ArtImage& art);
// Premultiplied RGBA8 of a tint; components are clamped (colours may hold
// values outside 0..1, such as an alpha counted up to 3).
std::uint32_t PackTint(const Color& c);

// Draws art placed by localToWorld with a tint; returns the command (or
// nullptr when nothing is drawn) so callers can add crops and fills.
DrawCmd* DrawArt(DrawContext& ctx, const ArtImage& art, const Affine& localToWorld, const Color& tint);

} // namespace engine
