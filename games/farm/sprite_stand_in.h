#pragma once
// SpriteStandIn: the picture, colour and sorting order of a sprite, held on
// an object where the renderer's sprite component is not available. It
// draws nothing; SpriteAccess reads and writes it like a sprite.
#include "games/farm/sprite_access.h"
#include "platform/core/component.h"

namespace com::wrenlet::mirel::farm {

class SpriteStandIn : public engine::Component {
    ENGINE_COMPONENT(SpriteStandIn, engine::Component)
public:
    SpriteRef sprite;
    engine::Color color;
    int sortingOrder = 0;
};

} // namespace com::wrenlet::mirel::farm
