/*
 * Takes an activity button from press to scene change. ItemClick plays the sound and calls
 * LoadMode, which either asks the download popup or, where there is none, goes straight on. Both
 * ways end in OpenActivity, which sets lockClick; nothing here clears it, so one button opens its
 * activity once.
 */
#include "shell/selected_item.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "shell/con_troller_sound.h"
#include "shell/loading.h"
#include "shell/preload_data.h"
#include "shell/remote_content.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(SelectedItem)

void SelectedItem::Describe(engine::TypeBuilder<SelectedItem>& t) {
    t.Field("Loadingthanh", &SelectedItem::Loadingthanh)
        .Field("numberSound", &SelectedItem::numberSound)
        .Field("tenlv", &SelectedItem::tenlv)
        .Field("forTest", &SelectedItem::forTest)
        .Field("modeLabel", &SelectedItem::modeLabel)
        .Operation("ItemClick", [](SelectedItem& s) { s.ItemClick(); });
}

void SelectedItem::OnCreate() {
    ButtonAction::OnCreate();
    // A button with no scene name stays visible, since there is nothing to look up.
    if (tenlv.empty() || RemoteContent::For(*GetWorld()).HasScene(tenlv)) return;
    engine::Log("SelectedItem: " + tenlv + " is not in the content; its button is not shown");
    engine::Object& obj = GetObject();
    engine::Object* slot = obj.Parent();
    // The slot is hidden just when this button is its sole child, so siblings sharing it stay
    // visible.
    if (slot && slot->ChildCount() == 1) slot->SetActive(false);
    obj.SetActive(false);
}

void SelectedItem::ItemClick() {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(numberSound);
    // The connectivity check runs inside the gate, only when something must
    // be downloaded, so content already on the device opens offline.
    LoadMode();
}

void SelectedItem::LoadMode() {
    if (lockClick) return;
    PreloadData* gate = PreloadData::Instance.Get();
    if (!gate) {
        // Without the popup nothing can be downloaded here; the host offers
        // a retry should the content be missing.
        engine::LogWarning("SelectedItem: no download popup in this scene; opening " + tenlv + " directly");
        StartRoutine(OpenActivity());
        return;
    }
    gate->ShowPopupWithButton(modeLabel, engine::WeakCall(this, [](SelectedItem& item) {
        // The lock is tested again because it is not set while the popup is open, and an earlier
        // answer may have started the opening meanwhile.
        if (!item.lockClick) item.StartRoutine(item.OpenActivity());
    }));
}

engine::Routine SelectedItem::OpenActivity() {
    lockClick = true;
    co_await engine::Wait(0.05f);
    // The name is written before the overlay is switched on, so code that starts with the overlay
    // already finds it.
    Loading::nameLv = tenlv;
    co_await engine::Wait(0.05f);
    if (Loadingthanh) Loadingthanh->SetActive(true);
    ShellServices::ClickToMode(tenlv);
}
