/*
 * Turns one press into a scene change. The press handler disables the object, plays its sound and
 * starts the bounce; it then loads the scene itself or leaves the rest to a coroutine, which
 * passes the scene name on through Loading::nameLv.
 */
#include "shell/bt_lv.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "shell/button_action.h"
#include "shell/con_troller_sound.h"
#include "shell/loading.h"

ENGINE_DEFINE_COMPONENT(BtLv)

void BtLv::Describe(engine::TypeBuilder<BtLv>& t) {
    t.Field("Loadingthanh", &BtLv::Loadingthanh)
        .Field("bg", &BtLv::bg)
        .Field("numberSound", &BtLv::numberSound)
        .Field("tenlv", &BtLv::tenlv)
        .Field("forTest", &BtLv::forTest);
}

void BtLv::OnPointerDown(const engine::PointerEvent&) {
    engine::Object& obj = GetObject();
    if (!ButtonAction::PressEnabled(obj)) return;
    // Nothing in this class switches presses back on, so a second tap stops at the check above and
    // cannot start another Leave().
    ButtonAction::SetPressEnabled(obj, false);
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(numberSound);
    engine::Tween::Scale(&obj, engine::Vec3{0.8f, 0.8f, 0}, 0.2f).SetEase(engine::Ease::InOutBounce);
    if (forTest) {
        GetWorld()->LoadScene(tenlv); // straight in, without the loading screen
        return;
    }
    StartRoutine(Leave());
}

engine::Routine BtLv::Leave() {
    co_await engine::Wait(0.2f);
    engine::Tween::Scale(&GetObject(), engine::Vec3{1, 1, 0}, 0.2f).SetEase(engine::Ease::InOutBounce);
    co_await engine::Wait(0.2f);
    // Written before the overlay is activated, so the name is in place when the overlay starts to
    // work.
    Loading::nameLv = tenlv;
    co_await engine::Wait(0.3f);
    if (Loadingthanh) Loadingthanh->SetActive(true);
    if (bg) bg->SetActive(false);
}
