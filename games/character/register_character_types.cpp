/*
 * Registers the component types that character scene data can name, grouped by the kind of game
 * that uses them, after the animation types that some of them refer to. It keeps no state of its
 * own.
 */
#include "games/character/register_character_types.h"

#include "games/character/arrange_item.h"
#include "games/character/boy_hero_repair.h"
#include "games/character/boy_room_manager.h"
#include "games/character/care_steps.h"
#include "games/character/care_tools.h"
#include "games/character/chapter_bubble.h"
#include "games/character/chapter_uniform.h"
#include "games/character/dance_chapter_controller.h"
#include "games/character/dance_item.h"
#include "games/character/dance_mode_manager.h"
#include "games/character/find_item.h"
#include "games/character/find_manager.h"
#include "games/character/gel_targets.h"
#include "games/character/girl_actions.h"
#include "games/character/item_drag.h"
#include "games/character/item_math.h"
#include "games/character/item_uniform.h"
#include "games/character/kinh_deo.h"
#include "games/character/leaf_remove.h"
#include "games/character/repair_item.h"
#include "games/character/rub_targets.h"
#include "games/character/scene_mode.h"
#include "games/character/setup_managers.h"
#include "games/character/soap_face.h"
#include "games/character/target_active.h"
#include "games/character/xit_nuoc_hoa.h"
#include "platform/anim/anim_types.h"
#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::dance {

// A new component that scene data should name needs a line here, besides its
// ENGINE_DEFINE_COMPONENT and Describe.
void RegisterCharacterTypes() {
    using engine::RegisterType;
    engine::RegisterAnimTypes(); // the girl, the boy and the hero's problems are skeletons
    // placing
    RegisterType<ItemDrag>();
    RegisterType<TargetActive>();
    RegisterType<ArrangeItem>();
    // Has its own groups and counts on top of the BaseSetupMananger fields; that base is not
    // registered here.
    RegisterType<GirlSetupManager>();
    RegisterType<BoySetupMananger>();
    RegisterType<BaseBehaviour>();
    // Listed with placing, but it drives the root object of the other kinds of mode as well.
    RegisterType<SceneMode>();
    // face care
    RegisterType<SoapFace>();
    RegisterType<GelMun>();
    RegisterType<GelMatna>();
    RegisterType<GelMatxa>();
    // TocRoi, VetBan and BoiThuoc share the RubTarget base, which is not registered here: scenes
    // name the concrete targets.
    RegisterType<TocRoi>();
    RegisterType<VetBan>();
    RegisterType<BoiThuoc>();
    RegisterType<XitNuocHoa>();
    RegisterType<KinhDeo>();
    RegisterType<SuaRuaMat>();
    RegisterType<VoiSen>();
    RegisterType<KhanMat>();
    RegisterType<GirlActions>();
    RegisterType<HairItem>();
    RegisterType<CareStep>();
    RegisterType<CareSteps>();
    // hero repair
    RegisterType<BoyHeroRepair>();
    // Sends its tap to a BoyHeroRepair, so a scene with repair items needs both types.
    RegisterType<RepairItem>();
    // BoyRepair and FireHydrant describe no fields, yet must be registered for scene objects to
    // carry them.
    RegisterType<BoyRepair>();
    RegisterType<FireHydrant>();
    RegisterType<ChapterBubble>();
    RegisterType<Bubble>();
    // uniforms
    RegisterType<BoyRoomManager>();
    RegisterType<ItemUniform>();
    RegisterType<BoxUniform>();
    RegisterType<ChildBox>();
    RegisterType<ChapterUniform>();
    RegisterType<ItemUIUniform>();
    // find and count
    RegisterType<FindManager>();
    RegisterType<FindItem>();
    RegisterType<ItemMath>();
    // Looks for an ItemDrag and a sprite on its own object when the scene leaves those fields
    // empty, and reports to FindManager.
    RegisterType<LeafRemove>();
    // dance
    RegisterType<DanceModeManager>();
    RegisterType<DanceItem>();
    RegisterType<DanceChapterController>();
    RegisterType<DanceManager>();
}

} // namespace com::wrenlet::mirel::dance
