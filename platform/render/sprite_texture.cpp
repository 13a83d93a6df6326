/*
 * Redraws a sprite's cached art into a new, editable pixel texture at a fixed scale. The art cache
 * supplies a bitmap and its box in sprite units; the box alone decides the texture's size, and the
 * bitmap is stretched over it. The pixels are then flipped and unpacked from premultiplied colour,
 * while a sprite that already holds a texture skips all this.
 */
#include "platform/render/sprite_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/art_cache.h"
#include "platform/render/draw_list.h"
#include "platform/render/rasterizer.h"

namespace engine {

namespace {
constexpr float kPixelsPerUnit = 100;

int PixelsFor(float units) {
    // 1.234 units give 123 pixels.
    float px = std::round(units * kPixelsPerUnit);
    // The negated test also sends NaN to 1 pixel, so the cast below never sees it.
    if (!(px >= 1)) return 1;
    return int(std::min(px, float(PixelTexture::kMaxSize)));
}

// Used for the log line only; a sprite's own name wins over a description by kind.
std::string Describe(const Sprite& s) {
    if (!s.name.empty()) return s.name;
    switch (s.kind) {
    case SpriteKind::Emoji: return "emoji " + s.glyph;
    case SpriteKind::Image: return "image " + s.image;
    case SpriteKind::Text: return "text \"" + s.text + "\"";
    case SpriteKind::Shape: return "shape";
    default: return "no sprite";
    }
}
} // namespace

std::shared_ptr<PixelTexture> TextureOfSprite(const Sprite& sprite) { return TextureOfSprite(sprite, SharedArtCache()); }

std::shared_ptr<PixelTexture> TextureOfSprite(const Sprite& sprite, ArtCache& art) {
    // Painting on this result changes what other users of the same texture see. A texture sprite
    // without a texture goes on to the cache instead.
    if (sprite.kind == SpriteKind::Texture && sprite.texture) return sprite.texture;
    ArtImage image = sprite.IsNone() ? ArtImage{} : art.Resolve(sprite, kPixelsPerUnit);
    if (!image) {
        LogWarning("texture of " + Describe(sprite) + ": the sprite draws nothing");
        return nullptr;
    }
    // Taken from the box in units, since the cached bitmap may have another pixel count; the scale
    // given to AddImage makes up the difference.
    const int w = PixelsFor(image.localRect.w), h = PixelsFor(image.localRect.h);
    Bitmap target(w, h);
    DrawList list;
    // Texels (y down) onto the whole target (y down).
    list.AddImage(*image.bitmap, ScaleMap(float(w) / float(image.bitmap->Width()), float(h) / float(image.bitmap->Height())));
    Rasterizer(1).Draw(list, target);

    auto texture = std::make_shared<PixelTexture>(w, h);
    auto& pixels = texture->MutablePixels();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = target.Row(h - 1 - y); // texture rows go up
        for (int x = 0; x < w; ++x) pixels[size_t(y) * size_t(w) + size_t(x)] = UnpackPremultiplied(row[x]);
    }
    // Has to follow the pixel writes, which go straight into the array.
    texture->MarkAllChanged();
    return texture;
}

} // namespace engine
