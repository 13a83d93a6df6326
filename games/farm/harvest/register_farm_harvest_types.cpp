/*
 * Registers HarvestStage, Gio, FarmItem and Ultils with the engine's type system; a component type
 * added to the harvest needs its own line here as well.
 */
#include "games/farm/harvest/register_farm_harvest_types.h"

#include "games/farm/harvest/farm_item.h"
#include "games/farm/harvest/gio.h"
#include "games/farm/harvest/harvest_stage.h"
#include "games/farm/harvest/ultils.h"
#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

void RegisterFarmHarvestTypes() {
    using engine::RegisterType;
    RegisterType<HarvestStage>();
    RegisterType<Gio>();
    RegisterType<FarmItem>();
    RegisterType<Ultils>();
}

} // namespace com::wrenlet::mirel::farm
