/*
 * Switches between variant objects and keeps the chosen index through SaveUltil. ChangleItem
 * checks the id, stores it, then shows the variant and celebrates; ActivePreview takes the last
 * two steps from the stored value without writing. Show indexes listItem unchecked, so both
 * callers bring the id into range first.
 */
#include "toolkit/choice/group_item_controller.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "shell/save_ultil.h"

ENGINE_DEFINE_COMPONENT(GroupItemController)

void GroupItemController::Describe(engine::TypeBuilder<GroupItemController>& t) {
    t.Field("GroupName", &GroupItemController::GroupName)
        .Field("listItem", &GroupItemController::listItem)
        .Field("helper", &GroupItemController::helper)
        .Field("effectPB", &GroupItemController::effectPB)
        .Operation("ChangleItem", [](GroupItemController& g, int id) { g.ChangleItem(id); })
        .Operation("ActivePreview", [](GroupItemController& g) { g.ActivePreview(); })
        .Operation("ResetAnim", [](GroupItemController& g) { g.ResetAnim(); });
}

void GroupItemController::OnStart() {
    // A helper set in scene data wins over the object's own animator.
    if (!helper) helper = GetObject().GetComponent<engine::Animator>();
}

// Neither checks the range nor changes what is visible; ChangleItem does both around this call.
void GroupItemController::SetSelectedID(int id) {
    selectedID = id;
    SaveUltil::SaveSeleted(Key(), id);
}

void GroupItemController::ChangleItem(int id) {
    engine::Log("Item List");
    if (listItem.empty()) return;
    // With 3 variants, ids 0 to 2 pass. An id of 3 or -1 leaves before anything is stored or
    // hidden, so the current variant stays.
    if (id < 0 || id >= int(listItem.size())) {
        engine::LogWarning("GroupItemController " + GroupName + ": no variant " + std::to_string(id) + " (it has " +
                           std::to_string(listItem.size()) + "); choice ignored");
        return;
    }
    SetSelectedID(id);
    Show(id);
    Celebrate();
}

void GroupItemController::ActivePreview() {
    const int stored = StoredChoice();
    if (stored < 0 || listItem.empty()) return;
    // A stored 5 in a group of 3 shows variant 2, while the saved 5 stays as it was.
    selectedID = std::min(stored, int(listItem.size()) - 1);
    Show(selectedID);
    Celebrate();
}

int GroupItemController::StoredChoice() const { return SaveUltil::GetSelected(Key()); }

void GroupItemController::ResetAnim() {
    if (engine::Animator* a = helper.Get()) a->SetTrigger("Normal");
}

void GroupItemController::Show(int id) {
    for (auto& variant : listItem)
        if (variant) variant->SetActive(false);
    // All variants are hidden by now, so an empty handle at this index leaves none showing.
    if (engine::Object* chosen = listItem[size_t(id)].Get()) chosen->SetActive(true);
}

void GroupItemController::Celebrate() {
    if (engine::Animator* a = helper.Get()) a->SetTrigger("Changle");
    if (!effectPB) return;
    engine::Object& self = GetObject();
    // The effect appears at the object itself when it has no children.
    engine::Object* at = self.ChildCount() > 0 ? self.Child(0) : &self;
    GetWorld()->Instantiate(*effectPB, at->Position());
}
