/*
 * Answers a matching part dropped on its box by passing the part's index to the character, then
 * closing the box.
 */
#include "games/merge/merge_box.h"

#include "games/merge/merge_spine_ctrl.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"

namespace com::wrenlet::mirel::merger {

ENGINE_DEFINE_COMPONENT(MergeBox)

void MergeBox::Describe(engine::TypeBuilder<MergeBox>& t) {
    t.Field("index_", &MergeBox::index_).Field("typeName", &MergeBox::typeName).Field("spineCtrl", &MergeBox::spineCtrl);
}

void MergeBox::Actived(MergeDrag&) {
    if (MergeSpineCtrl* c = spineCtrl.Get()) c->ChangleAnimation(index_);
    // MergeDrag::TouchesNow skips disabled areas, so a later copy finds no box here.
    for (engine::ContactArea* a : GetObject().GetComponentsInChildren<engine::ContactArea>(true)) a->SetEnabled(false);
}

} // namespace com::wrenlet::mirel::merger
