/*
 * Turns a press into a short scale bounce, then either fires the button's event or asks for a
 * rewarded ad, depending on whether the badge object is active. ButtonClick starts the Bounce
 * routine, which makes that choice at its end. A reward passes through the callback in UnLockBt to
 * the stored value, the badge and finally ShowUnlocked. OnStart reads the value under keySave back
 * to restore the badge and the gift.
 */
#include "toolkit/base_button/base_button.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween.h"
#include "services/intergrate_max.h"
#include "shell/con_troller_sound.h"

ENGINE_DEFINE_COMPONENT(BaseButton)

void BaseButton::Describe(engine::TypeBuilder<BaseButton>& t) {
    t.Field("completedAnimCallback", &BaseButton::completedAnimCallback)
        .Field("percentScale", &BaseButton::percentScale)
        .Field("isSound", &BaseButton::isSound)
        .Field("video", &BaseButton::video)
        .Field("keySave", &BaseButton::keySave)
        .Field("unlocked", &BaseButton::unlocked)
        .Field("unlockedEvent", &BaseButton::unlockedEvent)
        .Operation("ButtonClick", [](BaseButton& b) { b.ButtonClick(); })
        .Operation("UnLockBt", [](BaseButton& b) { b.UnLockBt(); });
}

void BaseButton::OnStart() {
    // Without a badge the button has no lock, so keySave is not read and `unlocked` stays as the
    // scene set it.
    if (!video) return;
    idLockBt = engine::Prefs().GetInt(keySave, 0);
    video->SetActive(idLockBt != 1);
    if (unlocked) unlocked->SetActive(idLockBt == 1);
}

// The lock is the badge's own active flag, not idLockBt, so hiding the badge by other means also
// opens the button.
bool BaseButton::Locked() const { return video && video->ActiveSelf(); }

void BaseButton::ButtonClick() {
    if (isAnimRun) return;
    if (isSound)
        if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(1);
    // Set before the routine starts, so a second press during the bounce is refused from the
    // outset.
    isAnimRun = true;
    StartRoutine(Bounce());
}

// A routine rather than chained tween callbacks: it ends the bounce (and
// clears isAnimRun) even if someone kills the button's tweens.
engine::Routine BaseButton::Bounce() {
    engine::Object& o = GetObject();
    engine::Vec3 scale = o.LocalScale();
    // With percentScale 110, k is 1.1, so a resting scale of 2 grows to 2.2 and returns to 2.
    float k = percentScale / 100.0f;
    engine::Tween::Scale(&o, engine::Vec3{scale.x * k, scale.y * k, 0}, kBounceSeconds);
    co_await engine::Wait(kBounceSeconds);
    engine::Tween::Scale(&o, scale, kBounceSeconds);
    co_await engine::Wait(kBounceSeconds);
    // Puts back the exact resting scale, z included, wherever the tweens ended, so repeated
    // bounces cannot add up to a drift.
    o.SetLocalScale(scale);
    // Cleared before the event fires, so a handler may press this button again.
    isAnimRun = false;
    if (completedAnimCallback.Empty()) co_return;
    if (Locked()) UnLockBt();
    else completedAnimCallback.Invoke();
}

void BaseButton::UnLockBt() {
    IntergrateMAX* ads = IntergrateMAX::instance.Get();
    if (!ads) {
        engine::Log("BaseButton: no ad controller; " + keySave + " stays locked");
        return;
    }
    // The answer can arrive after the button has gone, so the callback holds a handle and its own
    // copy of the key instead of `this`.
    engine::Handle<BaseButton> self(this);
    std::string key = keySave;
    ads->ShowRewardedAd([self, key](RewardResults result) {
        if (result != RewardResults::Rewards) return;
        engine::Prefs().SetInt(key, 1);
        BaseButton* b = self.Get();
        if (!b) return;
        b->idLockBt = 1;
        if (engine::Object* badge = b->video.Get()) badge->SetActive(false);
        b->StartRoutine(b->ShowUnlocked());
    });
}

// Once the ad has gone (the game holds still under it), so the child sees
// and hears what the reward gave.
engine::Routine BaseButton::ShowUnlocked() {
    co_await engine::Until([] {
        IntergrateMAX* ads = IntergrateMAX::instance.Get();
        // A controller that has gone also ends the wait, since nothing would be left to report the
        // end of the ad.
        return !ads || !ads->HoldingGame();
    });
    if (engine::Object* gift = unlocked.Get()) gift->SetActive(true);
    unlockedEvent.Invoke();
}

void RegisterBaseButtonTypes() { engine::RegisterType<BaseButton>(); }
