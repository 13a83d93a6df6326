#pragma once
// What makes the sound: the SDL2_mixer device in the window, a recorder in
// headless runs and tests. The AudioSystem decides what plays and for how
// long on the virtual clock; a backend only renders (or records) its calls.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;

// One sound starting (or held back) on a player.
struct VoiceStart {
    VoiceId id = 0;
    double time = 0;        // the world's unscaled time, seconds
    std::string playerPath; // object path of the player
    ClipRef clip;           // null when the clip name is unknown
    std::string clipName;
    bool oneShot = false;
    bool loop = false;
    float volume = 1;       // 0..1, player volume times the one-shot scale
    float pitch = 1;
};

enum class StopReason { Ended, Cut, Stopped, Disabled, Destroyed, Shutdown };
std::string_view StopReasonName(StopReason reason);

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(const VoiceStart& voice) = 0;
    virtual void Stop(VoiceId id, StopReason reason, double time) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    // Holds every sounding voice (and resumes it) for the global pause.
    virtual void SetPaused(bool paused) = 0;
    // A sound that was asked for but did not start (paused, unknown clip...).
    virtual void Suppressed(const VoiceStart& /*voice*/, std::string_view /*reason*/) {}
};

} // namespace engine
