/*
 * Places a sprite in the world and hands it to the draw list. One local-to-world map, flips
 * included, serves both drawing and bounds, so the two agree on where the sprite lies. Drawing
 * asks the context's art cache for a bitmap fit for the size on screen, then queues it with the
 * tint.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/render/art_cache.h"
#include "platform/render/render_codecs.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(SpriteRenderer)
void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Operation("SetAlpha", [](SpriteRenderer& r, float a) { r.color.a = a; })
        .Operation("Show", [](SpriteRenderer& r) { r.SetEnabled(true); })
        .Operation("Hide", [](SpriteRenderer& r) { r.SetEnabled(false); });
}

Affine SpriteRenderer::LocalToWorld() const {
    Affine m = GetObject().WorldMatrix();
    // Multiplied on the right, so the mirroring happens in the sprite's own units about its
    // origin, before the object's rotation and position apply.
    if (flipX || flipY) m = m * ScaleMap(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    return m;
}

Rect SpriteRenderer::WorldBounds() const {
    Rect local = SharedArtCache().LocalBounds(sprite);
    Affine m = LocalToWorld();
    // All four corners are mapped because a rotation can make any of them the extreme one: a 2 x 1
    // box turned by 90 degrees gives bounds 1 wide and 2 high.
    Vec2 c[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.w, local.y}),
                 m.Apply({local.x, local.y + local.h}), m.Apply({local.x + local.w, local.y + local.h})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (sprite.IsNone()) return;
    // Shown only inside a mask, with no mask around: nothing shows.
    if (maskInteraction == MaskInteraction::VisibleInsideMask && ctx.masks.count == 0) return;
    Affine toWorld = LocalToWorld();
    // The object's scale counts towards the resolution: at 50 pixels per unit, an object scaled by
    // 2 asks for art at 100, which keeps enlarged sprites sharp.
    ArtImage art = ctx.art.Resolve(sprite, ctx.pixelsPerUnit * PixelScale(toWorld));
    Color tint = color;
    // Text carries a colour of its own, which multiplies with the renderer's colour instead of
    // replacing it.
    if (sprite.kind == SpriteKind::Text) tint = tint * sprite.textColor;
    DrawArt(ctx, art, toWorld, tint);
}

} // namespace engine
