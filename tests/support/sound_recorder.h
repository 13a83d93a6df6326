#pragma once
// Every clip a test world's audio starts, noted as "clip@player" ("pop@Loa1":
// the clip pop on the player object Loa1) with the game time it started at.
// It gives the world an audio system on a recording backend, so nothing is
// heard; clips a scene's sound list describes (SoundBank) play as in the
// app, and a scene built in code may add silent clips by name.
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace testsupport {

class SoundRecorder {
public:
    explicit SoundRecorder(engine::World& world);
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    // Clips of these names, short and silent, for scenes built in code.
    void AddSilentClips(const std::vector<std::string>& names);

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

} // namespace testsupport
