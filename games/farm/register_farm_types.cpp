/*
 * Hands the farm's component classes to the engine's type registry, one RegisterType call for
 * each, grouped by their part in the game. RegisterFarmTypes also registers the animation types
 * first, since the farm's scenes use them. It holds no state and returns nothing, so it has to run
 * before a scene that names these types is loaded.
 */
#include "games/farm/register_farm_types.h"

#include "games/farm/binh_tuoi.h"
#include "games/farm/bo_cao.h"
#include "games/farm/bom_target.h"
#include "games/farm/bu_nhin_item.h"
#include "games/farm/cao_dat.h"
#include "games/farm/cao_dat_item.h"
#include "games/farm/dirty_item.h"
#include "games/farm/effect_helper.h"
#include "games/farm/farm_manager.h"
#include "games/farm/gieo_hat.h"
#include "games/farm/hat_giong_item_ui.h"
#include "games/farm/item_drag.h"
#include "games/farm/item_target.h"
#include "games/farm/main_controller.h"
#include "games/farm/odat.h"
#include "games/farm/odat_controller.h"
#include "games/farm/plot_steps.h"
#include "games/farm/plot_tools.h"
#include "games/farm/straw_target.h"
#include "games/farm/text_box.h"
#include "games/farm/thu_hoach.h"
#include "games/farm/thung_rac.h"
#include "games/farm/tree.h"
#include "games/farm/ui_item_drag.h"
#include "platform/anim/anim_types.h"
#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

// A new farm component needs two edits: its header among the includes above and a line in the
// fitting group here. Without the line, scene data cannot name the type.
void RegisterFarmTypes() {
    using engine::RegisterType;
    // The farm's scenes use skeletons and state machines; registering them
    // twice is harmless if the program does so too.
    engine::RegisterAnimTypes();
    // controller and guide
    RegisterType<FarmManager>();
    RegisterType<MainController>();
    // plots
    RegisterType<OdatController>();
    RegisterType<DaoHo>();
    RegisterType<GieoHat>();
    RegisterType<NapDat>();
    RegisterType<TuoiNuoc>();
    RegisterType<ChieuNang>();
    RegisterType<BonPhan>();
    RegisterType<ThuHoach>();
    RegisterType<Odat>();
    RegisterType<Tree>();
    RegisterType<TextBox>();
    // tools
    RegisterType<ItemTarget>();
    RegisterType<ItemDrag>();
    // The shared base PlotTool has no line of its own: its StepOn is pure virtual, so only the
    // four tools derived from it can be created.
    RegisterType<XengDao>();
    RegisterType<XengNap>();
    RegisterType<MatTroi>();
    RegisterType<TuiPhan>();
    RegisterType<BinhTuoi>();
    RegisterType<BomTarget>();
    RegisterType<StrawTarget>();
    RegisterType<BuNhinItem>();
    RegisterType<EffectHelper>();
    // clean-up
    RegisterType<ThungRac>();
    RegisterType<DirtyItem>();
    RegisterType<CaoDat>();
    RegisterType<BoCao>();
    RegisterType<CaoDatItem>();
    // seed bar
    RegisterType<HatGiongItemUI>();
    RegisterType<UIItemDrag>();
}

} // namespace com::wrenlet::mirel::farm
