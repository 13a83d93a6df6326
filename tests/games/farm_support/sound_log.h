#pragma once
// The scene's sound controller on the shared sound recorder, for tests of
// the farm's parts: "game0".."game16" are its game clips (the farm's
// sixteen and the miss tone; so "game14@Loa2" is PlaySoundUI(14),
// "game2@Loa1" callSoundGame(2)), "talk" and "laugh" its voice. A farm
// loaded from its content can take the same names (NameByIndex).
#include "tests/support/sound_recorder.h"

class ConTrollerSound;

namespace farm2test {

class SoundLog : public testsupport::SoundRecorder {
public:
    static constexpr int kGameSounds = 17;

    explicit SoundLog(engine::World& world);
    // Gives a scene's own sound controller the log's names, so its sounds
    // are noted by their index ("game3@Loa1") as the log's own are.
    void NameByIndex(ConTrollerSound& sound) const;
};

} // namespace farm2test
