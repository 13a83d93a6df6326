/*
 * Hooks the hint and the sounds onto the drag callbacks of the base item. The scoop adds nothing
 * to ToiletCarry, while a bag also starts a timer whose report to DogWcManager moves the toilet
 * half forward.
 */
#include "games/dog/scoop_and_bags.h"

#include "games/dog/dog_wc_manager.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "shell/con_troller_sound.h"

ENGINE_DEFINE_COMPONENT(ToiletCarry)
ENGINE_DEFINE_COMPONENT(XengMove)
ENGINE_DEFINE_COMPONENT(TuiRac)

void ToiletCarry::Describe(engine::TypeBuilder<ToiletCarry>& t) { t.Field("hdObject", &ToiletCarry::hdObject); }
void XengMove::Describe(engine::TypeBuilder<XengMove>&) {}
void TuiRac::Describe(engine::TypeBuilder<TuiRac>&) {}

void ToiletCarry::Picked() {
    if (hdObject) hdObject->SetActive(false);
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(3);
}

void ToiletCarry::LetGo(bool) {
    if (hdObject) hdObject->SetActive(true);
}

void TuiRac::OnStart() {
    ToiletCarry::OnStart();
    StartRoutine(Made());
}

engine::Routine TuiRac::Made() {
    co_await engine::Wait(kCountDelay);
    // Looked up only after the wait, since the controller may be gone by then.
    if (DogWcManager* m = DogWcManager::Get()) m->CountTuiRac();
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->soundDogCare(1);
}

void TuiRac::LetGo(bool released) {
    ToiletCarry::LetGo(released);
    // The hint returns either way; only a true release makes the thud.
    if (!released) return;
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(2);
}
