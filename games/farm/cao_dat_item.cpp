/*
 * Registers the marker component with an empty description, so it offers no fields or operations.
 */
#include "games/farm/cao_dat_item.h"

#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(CaoDatItem)
void CaoDatItem::Describe(engine::TypeBuilder<CaoDatItem>&) {}

} // namespace com::wrenlet::mirel::farm
