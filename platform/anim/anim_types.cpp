/*
 * Gathers the module's type registrations in one call, kept apart from the components' own code.
 */
#include "platform/anim/anim_types.h"

#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/core/type_builder.h"

namespace engine {

void RegisterAnimTypes() {
    RegisterType<Animator>();
    RegisterType<Skeleton>();
}

} // namespace engine
