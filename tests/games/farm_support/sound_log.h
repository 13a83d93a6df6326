#pragma once
// The scene's sound controller on the shared sound recorder, for tests of
// the farm's parts built in code: "game0".."game15" are its game clips (so
// "game14@Loa2" is PlaySoundUI(14), "game2@Loa1" callSoundGame(2)), "talk"
// and "laugh" its voice.
#include "tests/support/sound_recorder.h"

namespace farm2test {

class SoundLog : public testsupport::SoundRecorder {
public:
    explicit SoundLog(engine::World& world);
};

} // namespace farm2test
