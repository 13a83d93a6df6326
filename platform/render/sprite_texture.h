#pragma once
// Turns any sprite into a pixel texture that game code can read and paint:
// an emoji, a shape, text or an image is drawn at 100 pixels per sprite
// unit, the size it shows at when the texture is drawn back through
// Sprite::FromTexture, so a picture keeps its place and size on screen.
// Main thread only (it draws through the art cache).
#include <memory>

#include "platform/render/pixel_texture.h"
#include "platform/render/sprite.h"

namespace engine {

class ArtCache;

// A texture sprite gives its own texture (shared, not copied); any other
// sprite a new texture of its box at 100 pixels per unit (at least 1 pixel,
// at most PixelTexture::kMaxSize a side). nullptr, with a logged line, when
// the sprite draws nothing (none, a missing image or glyph).
std::shared_ptr<PixelTexture> TextureOfSprite(const Sprite& sprite);
std::shared_ptr<PixelTexture> TextureOfSprite(const Sprite& sprite, ArtCache& art);

} // namespace engine
