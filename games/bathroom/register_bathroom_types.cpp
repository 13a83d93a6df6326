/*
 * Registers the manager and the components of the tub, basin and toilet in one call, which has to
 * come before scene data naming them is loaded; a new bathroom component needs its own line here.
 */
#include "games/bathroom/register_bathroom_types.h"

#include "games/bathroom/basin.h"
#include "games/bathroom/bathroom_manager.h"
#include "games/bathroom/toilet.h"
#include "games/bathroom/tub.h"
#include "platform/core/type_builder.h"

void RegisterBathroomTypes() {
    using engine::RegisterType;
    RegisterType<BathroomManager>();
    // the bathtub
    RegisterType<StartLv1>();
    RegisterType<BtChaiRuaBonTam>();
    RegisterType<BotBien>();
    RegisterType<FrefabBot>();
    RegisterType<KeoVoiRua>();
    // the wash basin
    RegisterType<KeoBotLauChau>();
    RegisterType<ponitRuaChau>();
    RegisterType<XoaBotChau>();
    // the toilet
    RegisterType<KeoVim>();
    RegisterType<PourIntoBowl>();
    RegisterType<sangCoBonCau>();
    RegisterType<CsBanChai>();
}
