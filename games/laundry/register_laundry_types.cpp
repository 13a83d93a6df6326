#include "games/laundry/register_laundry_types.h"

#include "games/laundry/laundry_manager.h"
#include "platform/core/type_builder.h"


void RegisterLaundryTypes() {
    using engine::RegisterType;
    RegisterType<LaundryManager>();
}

