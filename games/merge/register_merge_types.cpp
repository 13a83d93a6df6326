/*
 * Registers the merge game's component types with the engine one after another, BaseManager ahead
 * of MergeSpineCtrl, which derives from it. RegisterType is a template that takes the class
 * itself, so a new component needs its header among the includes as well as its own line here.
 */
#include "games/merge/register_merge_types.h"

#include "games/merge/base_manager.h"
#include "games/merge/farm_merge_manager.h"
#include "games/merge/mechine_slot.h"
#include "games/merge/merge_box.h"
#include "games/merge/merge_drag.h"
#include "games/merge/merge_item.h"
#include "games/merge/merge_scene_manger.h"
#include "games/merge/merge_select.h"
#include "games/merge/merge_spine_ctrl.h"
#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::merger {

void RegisterMergeSceneTypes() {
    using engine::RegisterType;
    RegisterType<BaseManager>();
    RegisterType<MachineController>();
    RegisterType<MergeSceneManger>();
    RegisterType<MechineSlot>();
    RegisterType<MergeItem>();
    RegisterType<MergeDrag>();
    RegisterType<MergeBox>();
    RegisterType<MergeSpineCtrl>();
    RegisterType<MergeSelect>();
    RegisterType<FarmMergeManager>();
}

} // namespace com::wrenlet::mirel::merger
