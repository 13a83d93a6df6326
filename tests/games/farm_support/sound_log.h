#pragma once
// The scene's sound controller on a recording audio backend, for tests of
// the farm's parts: every clip it starts is noted as "clip@player"
// ("game14@Loa2" is PlaySoundUI(14), "game2@Loa1" callSoundGame(2)) with
// the game time it started at.
#include <string>
#include <vector>

#include "platform/core/world.h"

class ConTrollerSound;

namespace farm2test {

class SoundLog {
public:
    explicit SoundLog(engine::World& world);
    ~SoundLog();
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // Makes silent clips of these names, so a scene's own sound lists are
    // heard (and noted) too.
    void Know(const std::vector<std::string>& clips);
    // Gives a scene's own sound controller the log's names, so its sounds
    // are noted by their index ("game3@Loa1") as the log's own are.
    void NameByIndex(ConTrollerSound& sound) const;
    int Count(const std::string& sound) const;
    // Game time the sound first started at after `after`; -1 when it never did.
    double FirstAt(const std::string& sound, double after = -1) const;
    void Clear() { sounds.clear(), times.clear(); }

    std::vector<std::string> sounds;
    std::vector<double> times;

private:
    engine::World& world;
    int sink = 0;
};

} // namespace farm2test
