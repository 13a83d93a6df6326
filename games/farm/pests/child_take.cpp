/*
 * Registers the component with no described fields, since forwarding contacts needs no settings.
 */
#include "games/farm/pests/child_take.h"

#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(ChildTake)
void ChildTake::Describe(engine::TypeBuilder<ChildTake>&) {}

} // namespace com::wrenlet::mirel::farm
