/*
 * Passes the car game's component types to the engine's type registry, from the wash manager and
 * its tools to the decoration manager.
 */
#include "games/car/register_car_types.h"

#include "games/car/car_tool.h"
#include "games/car/decore_xe_mananger.h"
#include "games/car/fuel_and_drive.h"
#include "games/car/repair_tools.h"
#include "games/car/rua_xe_manager.h"
#include "games/car/sequential_tool.h"
#include "games/car/wash_tools.h"
#include "platform/core/type_builder.h"

// A component added to the game needs its own line here; the shared base CarTool has none.
void RegisterCarCareTypes() {
    using engine::RegisterType;
    // wash and repair
    RegisterType<RuaXeManager>();
    RegisterType<BinhXit>();
    RegisterType<MayHan>();
    RegisterType<NuocTay>();
    RegisterType<BongXaPhong>();
    RegisterType<VoiHoi>();
    RegisterType<ThoiLa>();
    RegisterType<VoiNuoc>();
    RegisterType<VoiNuocXa>();
    RegisterType<KhanLau>();
    RegisterType<MayKhoan>();
    RegisterType<DayDien>();
    RegisterType<BangDien>();
    RegisterType<NapXang>();
    RegisterType<VoiXang>();
    RegisterType<NoMay>();
    RegisterType<OtoRun>();
    // decoration
    RegisterType<DecoreXeMananger>();
}
