/*
 * Gives the customer its skeleton at start: either the object set in the scene data or the
 * helper's own. If no Guest is found, nothing happens.
 */
#include "games/farm/store/spine_helper.h"

#include "games/farm/store/guest.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(SpineHelper)
void SpineHelper::Describe(engine::TypeBuilder<SpineHelper>& t) {
    t.Field("skeletonAnimation", &SpineHelper::skeletonAnimation);
}

void SpineHelper::OnStart() {
    if (Guest* guest = GetObject().GetComponentInParent<Guest>()) guest->SetSpineAmimation(Skeleton());
}

} // namespace com::wrenlet::mirel::farm
