#include "app/register_types.h"

#include "games/farm/harvest/register_farm_harvest_types.h"
#include "games/farm/pests/register_farm_pests_types.h"
#include "games/farm/register_farm_types.h"
#include "games/farm/store/register_farm_store_types.h"
#include "games/puzzle/register_puzzle_types.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/render/render_types.h"
#include "services/services_shell_types.h"
#include "services/services_types.h"
#include "toolkit/base_button/base_button.h"
#include "toolkit/toolkit_types.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"
#include "shell/shell_types.h"

namespace mirel {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterTweenTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    RegisterShellTypes();
    RegisterToolkitTypes();
    RegisterServicesShellTypes();
    RegisterServicesTypes();
    RegisterBaseButtonTypes();
    com::wrenlet::mirel::farm::RegisterFarmTypes();
    com::wrenlet::mirel::farm::RegisterFarmHarvestTypes();
    com::wrenlet::mirel::farm::RegisterFarmPestsTypes();
    com::wrenlet::mirel::farm::RegisterFarmStoreTypes();
    com::wrenlet::mirel::puzzle::RegisterPuzzleTypes();
}

} // namespace mirel
