/*
 * Follows the placing of items onto their targets and moves on to the next mode once the targets
 * are filled. BaseSetupMananger looks targets up by item id, checks the list and runs the closing
 * routine. GirlSetupManager counts placements in UpdateActived to open further groups of items,
 * then asks the base whether everything is placed.
 */
#include "games/character/setup_managers.h"

#include "games/character/arrange_item.h"
#include "games/character/character_sound.h"
#include "games/character/mode_fade.h"
#include "games/character/target_active.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(BaseBehaviour)
void BaseBehaviour::Describe(engine::TypeBuilder<BaseBehaviour>&) {}

ENGINE_DEFINE_COMPONENT(BaseSetupMananger)
void BaseSetupMananger::Describe(engine::TypeBuilder<BaseSetupMananger>& t) {
    t.Field("targetActives", &BaseSetupMananger::targetActives)
        .Field("loading", &BaseSetupMananger::loading)
        .Field("nextMode", &BaseSetupMananger::nextMode)
        .Field("ItemBar", &BaseSetupMananger::ItemBar)
        .Operation("ActiveItem", [](BaseSetupMananger& m, int id) { m.ActiveItem(id); });
}

// Gives null, with an error logged, for a negative id, one past the end or an empty slot, so
// callers must check the result.
TargetActive* BaseSetupMananger::TargetAt(int id) const {
    if (id < 0 || id >= int(targetActives.size()) || !targetActives[size_t(id)]) {
        engine::LogError(Type().name + " " + GetObject().Path() + ": no target for item id " + std::to_string(id));
        return nullptr;
    }
    return targetActives[size_t(id)].Get();
}

bool BaseSetupMananger::AllPlaced() const {
    // Empty slots are skipped, or one missing target would keep the mode from ending; an empty
    // list counts as all placed.
    for (const auto& t : targetActives)
        if (t && !t->IsActived()) return false;
    return true;
}

void BaseSetupMananger::CheckTargets() const {
    // The index in the list is the item id: slot 2 must hold the target whose ItemId() is 2.
    // Mismatches are logged, not corrected.
    for (size_t i = 0; i < targetActives.size(); ++i) {
        const TargetActive* t = targetActives[i].Get();
        if (!t) engine::LogError(Type().name + " " + GetObject().Path() + ": targetActives[" + std::to_string(i) + "] is missing");
        else if (t->ItemId() != int(i))
            engine::LogError(Type().name + " " + GetObject().Path() + ": targetActives[" + std::to_string(i) +
                             "] is the target of item " + std::to_string(t->ItemId()));
    }
}

void BaseSetupMananger::FinishWhenAllPlaced() {
    if (finishing || !AllPlaced()) return;
    // Set before the routine starts, so further calls during its waits do not start a second
    // ending.
    finishing = true;
    StartRoutine(Finish());
}

engine::Routine BaseSetupMananger::Finish() {
    co_await engine::Wait(kFinishStep);
    sound::Play(sound::kFanfare);
    // The end height is worked out from where the bar is now, and the drop fills the wait below,
    // so the fade starts two steps after the last placement.
    if (engine::Object* bar = ItemBar.Get()) engine::Tween::MoveY(bar, bar->Position().y - kBarDrop, kFinishStep);
    co_await engine::Wait(kFinishStep);
    FadeToNextMode(GetObject(), loading.Get(), nextMode.Get());
}

ENGINE_DEFINE_COMPONENT(GirlSetupManager)
void GirlSetupManager::Describe(engine::TypeBuilder<GirlSetupManager>& t) {
    t.Field("groups", &GirlSetupManager::groups).Field("maxGroup", &GirlSetupManager::maxGroup);
}

void GirlSetupManager::OnStart() {
    CheckTargets();
    // A count the placements can never reach would leave a group hidden for good.
    if (maxGroup.size() != 2 || groups.size() != 3)
        engine::LogWarning("GirlSetupManager " + GetObject().Path() + ": expects 3 groups and 2 counts, has " +
                           std::to_string(groups.size()) + " and " + std::to_string(maxGroup.size()));
    // With 6 targets, counts from 1 to 6 pass; 0 or 7 draws the warning.
    for (int count : maxGroup)
        if (count < 1 || count > int(targetActives.size()))
            engine::LogWarning("GirlSetupManager " + GetObject().Path() + ": a group opens after " + std::to_string(count) +
                               " placements, which never happen with " + std::to_string(targetActives.size()) + " targets");
}

void GirlSetupManager::ShowGroup(size_t index) {
    // A missing group is passed over silently, since OnStart has already warned about a wrong
    // number of groups.
    if (index < groups.size() && groups[index]) groups[index]->SetActive(true);
}

void GirlSetupManager::UpdateActived() {
    // With maxGroup {3, 6} the third placement opens groups[1] and the sixth groups[2]; groups[0]
    // is not opened here. The placed item and its target must already be marked when this is
    // called, or the checks below still count them as open.
    ++curGroupId;
    if (maxGroup.size() > 0 && curGroupId == maxGroup[0]) ShowGroup(1);
    if (maxGroup.size() > 1 && curGroupId == maxGroup[1]) ShowGroup(2);
    // Counts the scene got wrong (missing, or more than the items shown can
    // reach) must not leave an empty bar with targets still open: once every
    // item shown is placed, the next hidden group comes.
    if (!ShownItemsLeft())
        for (size_t i = 1; i < groups.size(); ++i)
            if (groups[i] && !groups[i]->ActiveSelf()) {
                // One group per call; the next waits until this one's items are placed.
                ShowGroup(i);
                break;
            }
    FinishWhenAllPlaced();
}

bool GirlSetupManager::ShownItemsLeft() const {
    for (const auto& group : groups) {
        // Hidden groups do not count, so their waiting items cannot hold back the group that
        // should open next.
        if (!group || !group->ActiveSelf()) continue;
        for (const ArrangeItem* item : group->GetComponentsInChildren<ArrangeItem>(true))
            if (!item->isActive) return true;
    }
    return false;
}

ENGINE_DEFINE_COMPONENT(BoySetupMananger)
void BoySetupMananger::Describe(engine::TypeBuilder<BoySetupMananger>&) {}

} // namespace com::wrenlet::mirel::dance
