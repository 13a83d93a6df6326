/*
 * Turns the trace lines of kind "sound" into two parallel lists, what started and when, which the
 * queries search by index. The sink holds this recorder's address, so it is registered for exactly
 * the recorder's lifetime.
 */
#include "tests/support/sound_recorder.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_backend.h"
#include "platform/core/trace.h"

namespace testsupport {

SoundRecorder::SoundRecorder(engine::World& w) : world(w) {
    // A world that already has an audio system keeps it.
    if (!world.GetSystem<engine::AudioSystem>())
        world.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingBackend>()));
    sink = engine::AddTraceSink([this](std::string_view kind, std::string_view text) {
        if (kind != "sound") return;
        // "game3 on Sound/Loa1": the clip, then the player's path
        const std::string line(text);
        const size_t on = line.find(" on ");
        if (on == std::string::npos) return;
        std::string player = line.substr(on + 4);
        // Cuts off what follows the path, then its folders: "pop on Sound/Loa1 x" becomes
        // "pop@Loa1".
        player = player.substr(0, player.find(' '));
        if (size_t slash = player.rfind('/'); slash != std::string::npos) player = player.substr(slash + 1);
        sounds.push_back(line.substr(0, on) + "@" + player);
        times.push_back(world.Time().time);
    });
}

SoundRecorder::~SoundRecorder() { engine::RemoveTraceSink(sink); }

void SoundRecorder::AddSilentClips(const std::vector<std::string>& names) {
    auto* audio = world.GetSystem<engine::AudioSystem>();
    // 400 samples at 8000 per second last 0.05 s. A clip already known by that name is kept.
    for (const std::string& name : names)
        if (!audio->Clips().Has(name)) audio->Clips().Add(engine::MakePcmClip(name, 8000, std::vector<float>(400, 0)));
}

int SoundRecorder::Count(const std::string& sound) const { return int(std::count(sounds.begin(), sounds.end(), sound)); }

// Strictly later than `after`: passing the time of one start finds the next, and the default -1
// admits a start at time 0.
double SoundRecorder::FirstAt(const std::string& sound, double after) const {
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i] == sound && times[i] > after) return times[i];
    return -1;
}

} // namespace testsupport
