#pragma once
// A mask shape (any sprite: a rectangle, an ellipse, a polygon, an image's
// alpha) that is not drawn itself but clips the sprites that ask for it
// (SpriteRenderer::maskInteraction). A mask inside a SortingGroup clips the
// masked sprites of that group only; a mask outside any group clips the
// masked sprites that are outside any group. Several masks together show
// their union.
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteMask : public Component {
    ENGINE_COMPONENT(SpriteMask, Component)
public:
    Sprite sprite = Sprite::Shape(ShapeKind::Rectangle, {1, 1});
};

} // namespace engine
