/*
 * Passes sound ids on unchanged. The controller is looked up afresh on every call, so no pointer
 * to it is kept between scenes.
 */
#include "games/farm/farm_sound.h"

#include "shell/con_troller_sound.h"

namespace com::wrenlet::mirel::farm {

void FarmSound::CallSoundGame(int id) {
    if (ConTrollerSound* s = ConTrollerSound::Sound()) s->callSoundGame(id);
}

void FarmSound::PlaySoundUI(int id) {
    if (ConTrollerSound* s = ConTrollerSound::Sound()) s->PlaySoundUI(id);
}

void FarmSound::PlaySoundLongTime(int id) {
    if (ConTrollerSound* s = ConTrollerSound::Sound()) s->PlaySoundLongTime(id);
}

} // namespace com::wrenlet::mirel::farm
