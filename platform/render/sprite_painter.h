#pragma once
// Paints the sprites below an object into a new pixel texture, once: a
// picture composed at load time from scene data (a big glyph on a gradient
// sky and a ground) that is then drawn, cut or masked like any other sprite.
//
// The object's world drawables are drawn as the renderer would draw them were
// the object shown (see CollectDrawOrder(const Object&)), in draw order, with
// the rectangle `area` of the object's own space filling the texture. Sprite
// masks play no part, so sprites shown only inside a mask are left out. The
// object may be hidden or a template's root, outside any world.
#include <memory>

#include "platform/core/math.h"

namespace engine {

class ArtCache;
class Object;
class PixelTexture;

// width and height are clamped as PixelTexture clamps them; an empty area
// gives a clear texture, with a warning.
std::shared_ptr<PixelTexture> PaintSprites(const Object& root, Rect area, int width, int height);
std::shared_ptr<PixelTexture> PaintSprites(const Object& root, Rect area, int width, int height, ArtCache& art);

} // namespace engine
