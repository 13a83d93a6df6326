/*
 * Registers the chores components with the engine, so that scene data can create them by type
 * name. A new chores component that scenes name needs its own line here. StageSwitch, the shared
 * base of the switches, is not registered.
 */
#include "games/chores/register_chores_types.h"

#include "games/chores/beraketthuc.h"
#include "games/chores/chores_intro.h"
#include "games/chores/chores_tool.h"
#include "games/chores/press_once.h"
#include "games/chores/stage_switches.h"
#include "games/chores/wiping_tools.h"
#include "platform/core/type_builder.h"

void RegisterChoresTypes() {
    using engine::RegisterType;
    RegisterType<ChoresTool>();
    RegisterType<ChoresPressOnce>();
    RegisterType<ChoresIntro>();
    RegisterType<Chuyenbuoc>();
    RegisterType<ChuyenMan>();
    RegisterType<ChuyenCacBuoc>();
    RegisterType<beraketthuc>();
    RegisterType<KeoKhanLau>();
    RegisterType<xoaban>();
    RegisterType<Keochoilaunha>();
    RegisterType<ChoiLauNhaCS>();
}
