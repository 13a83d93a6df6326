/*
 * Gives the recorder a sound controller with three players and clips named by index, so tests can
 * tell sounds apart by number and player.
 */
#include "tests/games/farm_support/sound_log.h"

#include "platform/audio/audio_player.h"
#include "shell/con_troller_sound.h"

namespace farm2test {

SoundLog::SoundLog(engine::World& world) : SoundRecorder(world) {
    engine::Object* soundObj = world.CreateObject("Sound");
    auto* sound = soundObj->AddComponent<ConTrollerSound>();
    for (const char* name : {"Loa1", "Loa2", "Loa3"}) {
        // The digit at name[3] picks the field.
        auto* player = world.CreateObject(name, soundObj)->AddComponent<engine::AudioPlayer>();
        (name[3] == '1' ? sound->loa1 : name[3] == '2' ? sound->loa2 : sound->loa3) = player;
    }
    // Must come before AddSilentClips, which takes the names filled in here.
    NameByIndex(*sound);
    AddSilentClips(sound->game);
    AddSilentClips({"talk", "laugh", "yay"});
}

void SoundLog::NameByIndex(ConTrollerSound& sound) const {
    sound.game.clear();
    for (int i = 0; i < kGameSounds; ++i) sound.game.push_back("game" + std::to_string(i));
    sound.noi = {"talk"};
    sound.cuoi = {"laugh"};
}

} // namespace farm2test
