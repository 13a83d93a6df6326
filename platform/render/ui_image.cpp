/*
 * Fits a sprite to an interface rectangle, draws it, and trims the queued command when a fill is
 * set. The fitted copy carries the new size, so the art cache resolves the art for that size while
 * the public sprite stays as set. Fills work on the finished command, as a crop or a radial sweep
 * in fractions of the bitmap, and so need no separate art for each amount.
 */
#include "platform/render/ui_image.h"

#include <algorithm>

#include "platform/render/render_codecs.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(UiImage)
void UiImage::Describe(TypeBuilder<UiImage>& t) {
    t.Field("sprite", &UiImage::sprite)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Operation("SetFillAmount", [](UiImage& i, float f) { i.fillAmount = f; });
}

void UiImage::DrawUi(DrawContext& ctx, const UiNode& node) {
    if (sprite.IsNone() || node.rect.w <= 0 || node.rect.h <= 0) return;
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Without a fill method the amount is ignored, so a plain image with amount 0 still draws.
    if (fillMethod != FillMethod::None && amount <= 0) return;
    // The sprite is fitted to the rectangle (sprite units are 100 design pixels).
    fitted = sprite;
    // A 200 x 50 rectangle becomes 2 x 0.5 sprite units.
    Vec2 box{node.rect.w / 100, node.rect.h / 100};
    switch (sprite.kind) {
    case SpriteKind::Shape: // drawn at the rectangle's size (a polygon is scaled to it)
    case SpriteKind::Emoji: // kept square inside it
        fitted.size = box;
        break;
    case SpriteKind::Image:
    case SpriteKind::Texture:
        if (preserveAspect) {
            // Measured on the original sprite, since the aspect wanted is the one from before
            // fitting.
            Rect natural = ctx.art.LocalBounds(sprite);
            fitted.size = FitKeepingAspect({natural.w, natural.h}, box);
        } else {
            fitted.size = box;
        }
        break;
    // Other kinds, text among them, keep their own size.
    default: break;
    }
    Affine toCanvas = UiArtToCanvas(node);
    ArtImage art = ctx.art.Resolve(fitted, ctx.pixelsPerUnit * PixelScale(toCanvas));
    if (!art) return;
    Color tint = DrawColor();
    if (sprite.kind == SpriteKind::Text) tint = tint * sprite.textColor;
    DrawCmd* cmd = DrawArt(ctx, art, toCanvas, tint);
    // A full fill needs no trimming, which also leaves the bitmap's outer margin whole.
    if (!cmd || fillMethod == FillMethod::None || amount >= 1) return;

    // Fill edges are placed on the sprite's box, not on the transparent
    // margin around its bitmap. Image fractions run top to bottom.
    const Rect& lr = art.localRect;
    Vec2 half{fitted.size.x / 2, fitted.size.y / 2};
    // Without a usable size the bitmap's box stands in. Its half extents are still laid out around
    // the origin, as for a sized sprite.
    if (fitted.size.x <= 0 || fitted.size.y <= 0) half = {lr.w / 2, lr.h / 2};
    // Turns a position in sprite units into a fraction of the bitmap's width, margin included.
    auto fx = [&](float x) { return (x - lr.x) / lr.w; };
    auto fy = [&](float y) { return (lr.y + lr.h - y) / lr.h; }; // local y up -> fraction down
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == FillOrigin::Right) {
            // With a sprite 2 wide, a bitmap from -1.1 to 1.1 and amount 0.25, the edge is at x =
            // 0.5, so the crop starts at 1.6 / 2.2 = 0.727. Without the margin in the sum it would
            // start at 0.75 and show too little.
            float left = fx(half.x - 2 * half.x * amount);
            cmd->crop = {left, 0, 1 - left, 1};
        } else {
            // The same numbers from the left put the edge at x = -0.5, a crop width of 0.6 / 2.2 =
            // 0.273.
            cmd->crop = {0, 0, fx(-half.x + 2 * half.x * amount), 1};
        }
    } else if (fillMethod == FillMethod::Vertical) {
        if (fillOrigin == FillOrigin::Top) {
            cmd->crop = {0, 0, 1, fy(half.y - 2 * half.y * amount)};
        } else {
            // Filling from the bottom moves the crop's top edge, because fractions count
            // downwards: amount 0 would give the sprite's lower edge, amount 1 its upper one.
            float top = fy(-half.y + 2 * half.y * amount);
            cmd->crop = {0, top, 1, 1 - top};
        }
    } else {
        cmd->radial.on = true;
        // The sweep turns about the sprite's origin, which need not be the middle of the bitmap.
        cmd->radial.center = {fx(0), fy(0)};
        cmd->radial.sweepDegrees = amount * 360;
        cmd->radial.clockwise = fillClockwise;
        // Start angles run clockwise from the top, whichever way the sweep then goes.
        switch (fillOrigin) {
        case FillOrigin::Bottom: cmd->radial.startDegrees = 180; break;
        case FillOrigin::Right: cmd->radial.startDegrees = 90; break;
        case FillOrigin::Top: cmd->radial.startDegrees = 0; break;
        case FillOrigin::Left: cmd->radial.startDegrees = 270; break;
        }
    }
}

} // namespace engine
