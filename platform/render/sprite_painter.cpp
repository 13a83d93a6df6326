/*
 * Composes the drawables below an object into one texture on the CPU. A map from the object's
 * space to texture pixels goes into a draw context, each drawable appends its commands to a draw
 * list in draw order, and the rasterizer plays the list into a bitmap. The result is then copied
 * into the texture, turned upside down and unpacked from premultiplied colour.
 */
#include "platform/render/sprite_painter.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/render/art_cache.h"
#include "platform/render/draw_context.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_order.h"
#include "platform/render/pixel_texture.h"
#include "platform/render/rasterizer.h"

namespace engine {

std::shared_ptr<PixelTexture> PaintSprites(const Object& root, Rect area, int width, int height) {
    return PaintSprites(root, area, width, height, SharedArtCache());
}

std::shared_ptr<PixelTexture> PaintSprites(const Object& root, Rect area, int width, int height, ArtCache& art) {
    auto texture = PixelTexture::Create(width, height);
    // Written as a negated test so that a NaN size also counts as empty; it keeps the divisions
    // below from a zero divisor.
    if (!(area.w > 0) || !(area.h > 0)) {
        LogWarning("PaintSprites: " + root.Path() + ": the area to paint is empty; the picture stays clear");
        return texture;
    }
    // Read back from the texture because creation may have clamped the requested size.
    const int w = texture->Width(), h = texture->Height();
    // The object's space to texture pixels, rows from the top as frames have them.
    Affine areaToFrame;
    // For an area from (-1, -1) of size 2 x 2 on 200 x 200 pixels, a = 100, d = -100 and tx = ty =
    // 100, so (0, 0) lands on (100, 100) and the top edge y = 1 on row 0.
    areaToFrame.a = float(w) / area.w;
    areaToFrame.d = -float(h) / area.h;
    areaToFrame.tx = -area.x * areaToFrame.a;
    areaToFrame.ty = (area.y + area.h) * float(h) / area.h;
    // The inverse cancels the root's own placement, so moving or turning the root does not change
    // the picture.
    const Affine worldToFrame = areaToFrame * root.WorldMatrix().Inverse();

    DrawList list;
    DrawContext ctx{art, list, worldToFrame, PixelScale(worldToFrame), IntRect{0, 0, w, h}, {}};
    for (const OrderedDrawable& d : CollectDrawOrder(root).drawables) d.drawable->Draw(ctx);
    Bitmap frame(w, h, 0);
    Rasterizer(1).Draw(list, frame);

    std::vector<Color32>& pixels = texture->MutablePixels();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = frame.Row(y);
        Color32* out = pixels.data() + size_t(h - 1 - y) * size_t(w); // texture rows go up
        for (int x = 0; x < w; ++x) out[x] = UnpackPremultiplied(row[x]);
    }
    texture->MarkAllChanged();
    return texture;
}

} // namespace engine
