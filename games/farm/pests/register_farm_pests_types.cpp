/*
 * Registers the concrete pest components with the engine. PestTool itself is not listed: its drag
 * and contact handlers are pure virtual, so only the tweezers and the net can exist as objects.
 */
#include "games/farm/pests/register_farm_pests_types.h"

#include "games/farm/pests/bu_nhin.h"
#include "games/farm/pests/chim.h"
#include "games/farm/pests/child_take.h"
#include "games/farm/pests/pest.h"
#include "games/farm/pests/pest_container.h"
#include "games/farm/pests/pest_stages.h"
#include "games/farm/pests/pest_tool.h"
#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

void RegisterFarmPestsTypes() {
    using engine::RegisterType;
    RegisterType<PestStages>();
    RegisterType<Sau>();
    RegisterType<Buom>();
    RegisterType<Chim>();
    RegisterType<BinhSau>();
    RegisterType<LongBuom>();
    RegisterType<NhipBatSau>();
    RegisterType<VotBuom>();
    RegisterType<ChildTake>();
    RegisterType<BuNhin>();
}

} // namespace com::wrenlet::mirel::farm
