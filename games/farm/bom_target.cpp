/*
 * Puts the pump on show once its item is set down, then switches its running state. ActivedStraw
 * reveals the body, turns off the box that took the item and reports to FarmManager. Later
 * ShowBomAnimation raises the IsRun flag, and AnimationOff lowers it and closes the fill area.
 */
#include "games/farm/bom_target.h"

#include "games/farm/animator_access.h"
#include "games/farm/farm_manager.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(BomTarget)
void BomTarget::Describe(engine::TypeBuilder<BomTarget>& t) {
    t.Field("root", &BomTarget::root)
        .Field("handEffect", &BomTarget::handEffect)
        .Field("colliderActived", &BomTarget::colliderActived)
        .Operation("ShowBomAnimation", [](BomTarget& b) { b.ShowBomAnimation(); })
        .Operation("AnimationOff", [](BomTarget& b) { b.AnimationOff(); });
}

engine::ContactArea* BomTarget::OwnBox() const { return GetObject().GetComponent<engine::BoxArea>(); }

void BomTarget::ActivedStraw() {
    if (root) {
        root->SetActive(true);
        engine::Tween::PunchScale(root.Get(), {0, 0.1f, 0}, {.seconds = 1, .vibrato = 4});
    }
    // Off before the report, so the spot takes no further item while the farm is closing the pump
    // stage.
    if (auto* box = OwnBox()) box->SetEnabled(false);
    if (FarmManager* farm = FarmManager::Instance()) farm->CheckFinishMayBom();
}

void BomTarget::ShowBomAnimation() {
    if (!root) return;
    root->SetActive(true);
    AnimatorAccess::SetBool(root.Get(), "IsRun", true);
}

void BomTarget::AnimationOff() {
    if (colliderActived) colliderActived->SetEnabled(false);
    AnimatorAccess::SetBool(root.Get(), "IsRun", false);
}

} // namespace com::wrenlet::mirel::farm
