/*
 * Exposes a picture, a colour and a sorting order to scene data as plain values; the component has
 * no behaviour.
 */
#include "games/farm/sprite_stand_in.h"

#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(SpriteStandIn)
void SpriteStandIn::Describe(engine::TypeBuilder<SpriteStandIn>& t) {
    t.Field("sprite", &SpriteStandIn::sprite).Field("color", &SpriteStandIn::color).Field("sortingOrder", &SpriteStandIn::sortingOrder);
}

} // namespace com::wrenlet::mirel::farm
