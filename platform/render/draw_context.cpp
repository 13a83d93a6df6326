/*
 * Places art in the frame: a texel goes to sprite units, then world units, then frame pixels, and
 * the command takes its clip and masks from the context as it stands at that moment.
 */
#include "platform/render/draw_context.h"

#include <cmath>

namespace engine {

Affine RotateMap(float degrees) {
    Affine m;
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    m.a = c; m.b = s; m.c = -s; m.d = c;
    return m;
}

// The root of the area factor: stretching by 2 and 8 gives 4, and mirroring does not matter.
float PixelScale(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

Affine TexelToLocal(const ArtImage& art) {
    Affine m;
    m.a = art.localRect.w / float(art.bitmap->Width());
    m.d = -art.localRect.h / float(art.bitmap->Height());
    m.tx = art.localRect.x;
    // Row 0 is the top edge: with y -1 and height 2 it maps to 1, the last row's end to -1.
    m.ty = art.localRect.y + art.localRect.h;
    return m;
}

std::uint32_t PackTint(const Color& c) { return PackPremultiplied(ToColor32(c)); }

DrawCmd* DrawArt(DrawContext& ctx, const ArtImage& art, const Affine& localToWorld, const Color& tint) {
    if (!art) return nullptr;
    std::uint32_t packed = PackTint(tint);
    if ((packed >> 24) == 0) return nullptr;
    DrawCmd& cmd = ctx.list.AddImage(*art.bitmap, ctx.worldToFrame * localToWorld * TexelToLocal(art), packed);
    cmd.clip = ctx.clip;
    cmd.maskFirst = ctx.masks.first;
    cmd.maskCount = ctx.masks.count;
    cmd.maskOutside = ctx.masks.outside;
    return &cmd;
}

} // namespace engine
