#pragma once
// A small world with an AudioSystem on the recording backend, and clips of
// exact lengths, for the audio tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_backend.h"
#include "platform/core/world.h"

namespace engine::testing {

// A PCM clip of exactly seconds (at 1000 Hz, so lengths are exact in tests).
ClipRef SilentClip(const std::string& name, double seconds);

class AudioWorld {
public:
    AudioWorld();
    ~AudioWorld();

    World world;
    AudioSystem* audio = nullptr;
    RecordingBackend* recorder = nullptr; // owned by audio

    // A new object at the root with a player of clip.
    AudioPlayer* AddPlayer(const std::string& objectName, const std::string& clip = {});
    // Steps frames of dt until at least seconds have passed.
    void Run(double seconds, float dt = 1.0f / 60);
    std::vector<SoundEvent> Started() const { return recorder->Started(); }
    std::vector<SoundEvent> Held() const { return recorder->EventsOf(SoundEvent::Kind::Suppressed); }
    std::vector<SoundEvent> Stops() const { return recorder->EventsOf(SoundEvent::Kind::Stopped); }
};

} // namespace engine::testing
