/*
 * Looks up the sound controller at each call and hands it the effect's number.
 */
#include "games/character/character_sound.h"

#include "shell/con_troller_sound.h"

namespace com::wrenlet::mirel::dance::sound {

void Play(int effect) {
    if (ConTrollerSound* s = ConTrollerSound::Sound()) s->callSoundGame(effect);
}

} // namespace com::wrenlet::mirel::dance::sound
