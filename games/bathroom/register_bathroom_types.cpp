#include "games/bathroom/register_bathroom_types.h"

#include "games/bathroom/bathroom_manager.h"
#include "platform/core/type_builder.h"


void RegisterBathroomTypes() {
    using engine::RegisterType;
    RegisterType<BathroomManager>();
}

