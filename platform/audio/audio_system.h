#pragma once
// The world's sound: decides which voices sound and for how long, and tells
// its backend (the SDL2_mixer device or the recorder).
//
// Timing runs on the world's unscaled clock, so the game-time scale does not
// stretch or freeze sounds, and a sound stops counting while the global pause
// holds it. IsPlaying therefore ends exactly duration / pitch after the start
// on the virtual clock, in the window and headless alike. Pitch is applied
// when a voice starts; volume changes reach sounding voices at the end of the
// frame.
//
// The global pause (SetPaused) is shared by every world, as a mute switch is:
// while on, sounding voices hold where they are and nothing new starts. A
// sound asked for meanwhile is dropped (recorded as held back); turning the
// pause off resumes the held voices and does not replay the dropped ones.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/clip_library.h"
#include "platform/core/handle.h"
#include "platform/core/world.h"

namespace engine {

class AudioPlayer;

class AudioSystem : public System {
public:
    static constexpr float kMinPitch = 0.1f; // above 0 and below this plays at this
    static constexpr float kMaxPitch = 8.0f;

    // clips may be shared by several worlds; a fresh library when null.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend, std::shared_ptr<ClipLibrary> clips = nullptr);
    ~AudioSystem() override; // stops every voice
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static void SetPaused(bool paused);
    static bool Paused();

    ClipLibrary& Clips() { return *clips; }
    const std::shared_ptr<ClipLibrary>& SharedClips() const { return clips; }
    AudioBackend& Backend() { return *backend; }
    // Seconds of sounding time so far: unscaled time, not counting pauses.
    double AudioTime() const { return audioTime; }
    size_t SoundingCount() const;

    void Run(Phase phase, World& world) override;
    void ObjectDestroyed(Object& obj) override;

    // ---- used by AudioPlayer
    // Starts clip (or the clip named clipName when clip is null) on player.
    // Returns the voice, or 0 when it was held back.
    VoiceId Start(AudioPlayer& player, const std::string& clipName, ClipRef clip, bool oneShot, float volumeScale);
    // Stops the player's main voice, or every voice of it with oneShotsToo.
    void StopPlayer(const AudioPlayer& player, bool oneShotsToo, StopReason reason);
    bool IsSounding(const AudioPlayer& player) const;

private:
    struct Voice {
        VoiceId id;
        Handle<AudioPlayer> player; // empty once the player is gone
        bool oneShot;
        bool loop;
        double endTime; // in audio time; unused for loops
        float volumeScale;
        float sentVolume;
    };

    bool Sounding(const Voice& v) const;
    void Retire(StopReason reason, double time, const std::function<bool(const Voice&)>& which);
    void SyncVolumes();
    void WarnOnce(const std::string& key, const std::string& message);
    void ApplyPause(bool paused);

    std::unique_ptr<AudioBackend> backend;
    std::shared_ptr<ClipLibrary> clips;
    std::vector<Voice> voices;
    std::set<std::string> warned;
    double audioTime = 0;
    double lastUnscaled = -1; // the world's unscaled time at the last advance
    VoiceId nextId = 1;
    bool backendPaused = false;
};

} // namespace engine
