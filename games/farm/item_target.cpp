/*
 * Publishes ActivedStraw as a named operation; the call is virtual, so a derived target's own
 * version runs.
 */
#include "games/farm/item_target.h"

#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(ItemTarget)
void ItemTarget::Describe(engine::TypeBuilder<ItemTarget>& t) {
    t.Operation("ActivedStraw", [](ItemTarget& i) { i.ActivedStraw(); });
}

} // namespace com::wrenlet::mirel::farm
