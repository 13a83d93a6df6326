/*
 * Moves the bin through Closed, Open and Full: taps open and close it, and bag contacts fill it
 * through the delayed TakeBag. Once closed, GoAway slides it off and hands the scene to
 * DogWcManager.
 */
#include "games/dog/thung_rac.h"

#include "games/dog/bath_spots.h"
#include "games/dog/dog_wc_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"

ENGINE_DEFINE_COMPONENT(ThungRac)

void ThungRac::Describe(engine::TypeBuilder<ThungRac>& t) {
    t.Field("animator", &ThungRac::animator)
        .Field("EffectHand", &ThungRac::EffectHand)
        .Field("TuiRac_", &ThungRac::TuiRac_);
}

namespace {
void Sound(int id) {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(id);
}
void DogHappy() {
    if (DogWcManager* m = DogWcManager::Get()) m->PlayAnim();
}
void Remark() {
    if (DogWcManager* m = DogWcManager::Get()) m->RefreshMarks();
}
} // namespace

void ThungRac::OnStart() {
    engine::Tween::MoveX(&GetObject(), kFromX, kSlideSeconds).From();
    if (EffectHand) EffectHand->SetActive(true);
}

void ThungRac::OnPointerDown(const engine::PointerEvent&) {
    if (stateAnim == Closed) {
        if (engine::Animator* a = animator.Get()) a->SetTrigger("Open");
        stateAnim = Open;
        if (EffectHand) EffectHand->SetActive(false);
        DogHappy();
        Sound(3);
        // Must follow the state change, because RefreshMarks reads stateAnim to choose between a
        // tap and dragging bags.
        Remark();
    } else if (stateAnim == Full) {
        if (engine::Animator* a = animator.Get()) a->SetTrigger("Close");
        // stateAnim stays Full after closing, so switching the areas off is what prevents a second
        // tap from starting GoAway again.
        for (auto* area : GetObject().GetComponents<engine::ContactArea>()) area->SetEnabled(false);
        DogHappy();
        Sound(3);
        StartRoutine(GoAway());
        Remark();
    }
}

void ThungRac::OnContactEnter(engine::ContactArea& other) {
    if (stateAnim != Open || other.GetObject().Tag() != DogTools::Bag) return;
    // Done at once rather than after the delay, so one bag cannot be counted twice.
    other.SetEnabled(false);
    other.GetObject().SetActive(false);
    StartRoutine(TakeBag());
}

engine::Routine ThungRac::TakeBag() {
    co_await engine::Wait(kTakeDelay);
    if (engine::Object* bag = TuiRac_.Get()) {
        // Off and on again, so that the bag animation restarts for each bag.
        bag->SetActive(false);
        bag->SetActive(true);
    }
    // The first two bags make 1 and 2, and the third makes 3 and fills the bin. This limit is
    // separate from DogWcManager::kBags, so the two must be changed together.
    if (++counRac > 2) stateAnim = Full;
    Sound(2);
    if (DogWcManager* m = DogWcManager::Get()) m->PlayEffectTim(&GetObject());
    Remark();
}

engine::Routine ThungRac::GoAway() {
    co_await engine::Wait(1);
    engine::Tween::MoveX(&GetObject(), kAwayX, kSlideSeconds);
    // The tween does not hold up the routine, so its length is waited out here; the bath starts 1
    // + 0.5 + 1 = 2.5 s after closing.
    co_await engine::Wait(kSlideSeconds);
    co_await engine::Wait(1);
    if (DogWcManager* m = DogWcManager::Get()) m->StartCleanDog();
}
