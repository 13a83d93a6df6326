#pragma once
// The backend of the window: plays voices on the sound device through
// SDL2_mixer. A machine without a usable device (or with SDL_AUDIODRIVER set
// to one that fails) plays silently after one log line; the game runs on,
// with the same timing, as the AudioSystem keeps time itself.
//
// PCM clips are converted to the device format at the voice's pitch; OGG
// clips are decoded by SDL2_mixer once and resampled for other pitches. The
// converted sounds are cached per clip and pitch.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class MixerBackend : public AudioBackend {
public:
    static constexpr int kDeviceRate = 44100;

    MixerBackend();
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    bool IsOpen() const { return open; }
    size_t CachedSounds() const { return sounds.size(); }

    void Start(const VoiceStart& voice) override;
    void Stop(VoiceId id, StopReason reason, double time) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPaused(bool paused) override;

private:
    // A converted sound; samples own the bytes the chunk plays (empty for a
    // chunk SDL2_mixer decoded, which owns its own).
    struct Sound {
        ClipRef clip; // keeps the key's clip alive, so its address is not reused
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    using SoundKey = std::pair<const AudioClip*, int>; // clip, pitch in thousandths

    // nullptr with why set when the clip cannot be made into a sound.
    Mix_Chunk* SoundFor(const ClipRef& clip, float pitch, SoundKey& key, std::string& why);
    Mix_Chunk* Decoded(const ClipRef& clip); // an OGG clip at pitch 1
    void Evict();
    static void FreeSound(Sound& sound);

    bool open = false;
    int deviceRate = kDeviceRate;
    int deviceChannels = 2;
    std::map<SoundKey, Sound> sounds;
    std::vector<VoiceId> channelVoice; // which voice each mixer channel plays
    std::vector<SoundKey> channelSound;
    std::map<VoiceId, int> voiceChannel;
    bool warnedChannels = false;
    std::set<std::string> failedClips; // warned about once each
};

} // namespace engine
