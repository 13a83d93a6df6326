/*
 * Registers two component types with the engine; both descriptions are empty, since neither type
 * has a field to expose.
 */
#include "games/merge/base_manager.h"

#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::merger {

ENGINE_DEFINE_COMPONENT(BaseManager)
ENGINE_DEFINE_COMPONENT(MachineController)

void BaseManager::Describe(engine::TypeBuilder<BaseManager>&) {}
void MachineController::Describe(engine::TypeBuilder<MachineController>&) {}

} // namespace com::wrenlet::mirel::merger
