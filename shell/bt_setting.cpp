/*
 * Toggles a group of buttons between two layouts. bam() blocks presses, flips the folded flag and
 * tweens each button to its open place or to the settings button's own position; Reenable() then
 * waits out the move and gives presses back according to the new state.
 */
#include "shell/bt_setting.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(BtSetting)

void BtSetting::Describe(engine::TypeBuilder<BtSetting>& t) {
    t.Field("bt", &BtSetting::bt).Field("pos", &BtSetting::pos).Operation("bam", [](BtSetting& b) { b.bam(); });
}

void BtSetting::OnStart() {
    if (pos.size() < bt.size())
        engine::LogWarning("BtSetting: " + std::to_string(bt.size() - pos.size()) + " buttons have no open place; they stay folded");
    if (mo)
        for (auto& b : bt)
            if (b) SetPressEnabled(*b, false);
}

void BtSetting::bam() {
    PlayOwnAudio();
    SetPressEnabled(GetObject(), false);
    for (auto& b : bt)
        if (b) SetPressEnabled(*b, false);
    // Keeps the state from before the flip: true means the stack was folded and now opens. The
    // loop and Reenable() both work from this copy.
    bool opening = mo;
    mo = !mo;
    for (size_t i = 0; i < bt.size(); ++i) {
        engine::Object* button = bt[i].Get();
        if (!button) continue;
        engine::Vec3 to = GetObject().Position();
        if (opening) {
            // With 5 buttons and 3 places, buttons 3 and 4 stay where they are, and Reenable()
            // stops after index 2, so they also stay disabled.
            if (i >= pos.size() || !pos[i]) continue;
            to = pos[i]->Position();
        }
        engine::Tween::Move(button, to, 0.2f).SetEase(engine::Ease::Linear);
    }
    StartRoutine(Reenable(opening));
}

engine::Routine BtSetting::Reenable(bool fanToo) {
    // Must not be shorter than the move tween in bam(), or buttons could be pressed while still
    // moving.
    co_await engine::Wait(0.2f);
    SetPressEnabled(GetObject(), true);
    if (!fanToo) co_return;
    for (size_t i = 0; i < bt.size() && i < pos.size(); ++i)
        if (bt[i]) SetPressEnabled(*bt[i], true);
}
