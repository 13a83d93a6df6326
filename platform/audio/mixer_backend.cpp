/*
 * Plays voices on SDL2_mixer channels. Start asks SoundFor for a converted chunk, from the cache
 * or newly built, puts it on a free channel and records the pairing of voice and channel in both
 * directions. Stop and SetVolume find the channel through that record. The cache is trimmed only
 * when a new conversion is needed, and sounds on playing channels are kept. If the device fails to
 * open, open stays false and no voice is ever recorded, so the other calls do nothing.
 */
#include "platform/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {
namespace {

// The starting number of channels. Start doubles it when all are busy, from 32 to 64 to 128, and
// then gives up.
constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;
constexpr size_t kMaxCachedSounds = 64;
// Ten minutes of stereo at 44.1 kHz; a longer conversion is refused.
constexpr size_t kMaxSamples = size_t(10) * 60 * 44100 * 2;

// Rounding lets near-equal pitches share one conversion: 1.25 and 1.2504 both give 1250, and
// whichever was built first plays for both.
int PitchKey(float pitch) { return int(std::lround(pitch * 1000)); }

// Linear resampling of frames read through in(frame, channel) to the device
// layout; step is input frames per output frame.
template <class In>
bool Resample(size_t inFrames, int inChannels, double step, int outChannels, In in, std::vector<std::int16_t>& out) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (inFrames == 0 || !(step > 0)) return false;
    size_t outFrames = size_t(std::ceil(double(inFrames) / step));
    if (outFrames * size_t(outChannels) > kMaxSamples) return false;
    out.resize(outFrames * size_t(outChannels));
    for (size_t f = 0; f < outFrames; ++f) {
        double pos = double(f) * step;
        // At step 1.5, output frame 1 lies at 1.5, halfway between input frames 1 and 2. At the
        // end both indices stop at the last frame, so nothing is read past the input.
        size_t i = std::min(size_t(pos), inFrames - 1);
        size_t j = std::min(i + 1, inFrames - 1);
        float frac = float(pos - double(i));
        for (int c = 0; c < outChannels; ++c) {
            // Output channels beyond the input's repeat its last one, so mono reaches both stereo
            // sides.
            int from = std::min(c, inChannels - 1);
            float v = in(i, from) * (1 - frac) + in(j, from) * frac;
            // Clamping comes first because a value beyond full scale would not fit in 16 bits.
            out[f * size_t(outChannels) + size_t(c)] = std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        }
    }
    return true;
}

int MixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

MixerBackend::MixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silently");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // No allowed changes: SDL converts to the device, and the format is known.
    if (Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        LogWarning(std::string("audio: the sound device cannot be opened (") + Mix_GetError() +
                   "); the game plays silently");
        // Each failure path undoes just the steps that succeeded before it, in reverse order. The
        // destructor relies on this and skips its own teardown when open is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    // Conversions write 16-bit samples at the rate and channel count reported here, so another
    // sample format could not be served.
    if (!Mix_QuerySpec(&deviceRate, &format, &deviceChannels) || format != AUDIO_S16SYS || deviceChannels < 1) {
        LogWarning("audio: the sound device has an unexpected format; the game plays silently");
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Both vectors are indexed by mixer channel and must stay as long as the allocated channel
    // count. Voice 0 marks a channel without an owner.
    channelVoice.assign(kChannels, 0);
    channelSound.assign(kChannels, SoundKey{});
    open = true;
    Log("audio: sound device open at " + std::to_string(deviceRate) + " Hz");
}

MixerBackend::~MixerBackend() {
    if (!open) return;
    // Playback stops before the sounds go, and the chunks are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [key, sound] : sounds) FreeSound(sound);
    sounds.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::FreeSound(Sound& sound) {
    if (sound.chunk) Mix_FreeChunk(sound.chunk); // halts any channel still playing it
    sound.chunk = nullptr;
    // Cleared after the chunk is gone, because a chunk built by SoundFor plays straight from this
    // memory.
    sound.samples.clear();
}

Mix_Chunk* MixerBackend::Decoded(const ClipRef& clip) {
    SoundKey key{clip.get(), PitchKey(1)};
    if (auto it = sounds.find(key); it != sounds.end()) return it->second.chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->encoded.data(), int(clip->encoded.size()));
    // The 1 makes SDL2_mixer close the stream whether or not loading succeeds. The resulting chunk
    // is already in the device's format.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return nullptr;
    // The entry is created only after a successful load, so the cache never holds a null chunk
    // from here.
    Sound& sound = sounds[key];
    sound.clip = clip;
    sound.chunk = chunk;
    return chunk;
}

Mix_Chunk* MixerBackend::SoundFor(const ClipRef& clip, float pitch, SoundKey& key, std::string& why) {
    // The key is set before any return because Start records it for the channel, and Evict later
    // compares against it.
    key = {clip.get(), PitchKey(pitch)};
    if (auto it = sounds.find(key); it != sounds.end()) return it->second.chunk;
    // Trimming must come before Decoded and before the new entry: neither sound is on a channel
    // yet, so a later call could free it before use.
    Evict();

    std::vector<std::int16_t> samples;
    bool built = false;
    if (clip->encoding == ClipEncoding::Pcm) {
        const std::vector<float>& in = clip->samples;
        // A 22050 Hz clip at pitch 2 on a 44100 Hz device gives a step of 1.
        double step = double(clip->sampleRate) * pitch / deviceRate;
        built = Resample(in.size(), 1, step, deviceChannels, [&in](size_t f, int) { return in[f]; }, samples);
    } else {
        Mix_Chunk* base = Decoded(clip);
        if (!base) {
            why = std::string("SDL2_mixer cannot decode it: ") + Mix_GetError();
            return nullptr;
        }
        if (key.second == PitchKey(1)) return base;
        const auto* pcm = reinterpret_cast<const std::int16_t*>(base->abuf);
        const int channels = deviceChannels;
        // Converts bytes to frames: 8820 bytes of 16-bit stereo are 2205 frames. The rate already
        // matches the device, so the pitch alone is the step below.
        size_t frames = base->alen / sizeof(std::int16_t) / size_t(channels);
        built = Resample(frames, channels, pitch, channels,
                         [pcm, channels](size_t f, int c) { return pcm[f * size_t(channels) + size_t(c)] / 32768.0f; },
                         samples);
    }
    if (!built) {
        why = "it holds no samples, or is too long at this pitch";
        return nullptr;
    }
    // The chunk refers to this buffer without copying it, so the samples have to live as long as
    // the chunk does.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                         Uint32(samples.size() * sizeof(std::int16_t)));
    if (!chunk) {
        why = Mix_GetError();
        return nullptr;
    }
    Sound& sound = sounds[key];
    sound.clip = clip;
    sound.samples = std::move(samples); // the buffer the chunk points at moves with it
    sound.chunk = chunk;
    return chunk;
}

// Drops cached sounds no channel is playing once the cache is full.
void MixerBackend::Evict() {
    if (sounds.size() < kMaxCachedSounds) return;
    for (auto it = sounds.begin(); it != sounds.end();) {
        bool inUse = false;
        // channelSound keeps its key after a sound ends, so a match counts only while the channel
        // is active. Paused channels still count as playing.
        for (size_t ch = 0; ch < channelSound.size() && !inUse; ++ch)
            inUse = channelSound[ch] == it->first && Mix_Playing(int(ch));
        if (inUse) {
            ++it;
        } else {
            FreeSound(it->second);
            it = sounds.erase(it);
        }
    }
}

void MixerBackend::Start(const VoiceStart& voice) {
    if (!open || !voice.clip) return;
    SoundKey key;
    std::string why;
    Mix_Chunk* chunk = SoundFor(voice.clip, voice.pitch, key, why);
    if (!chunk) {
        // insert reports true only the first time, which limits the warning to one per clip name;
        // the conversion itself is tried again on each start.
        if (failedClips.insert(voice.clip->name).second)
            LogWarning("audio: clip '" + voice.clip->name + "' cannot be played (" + why + "); it stays silent");
        return;
    }
    // Channel -1 asks for any free one. The last argument counts repeats, so 0 plays once and -1
    // loops without end.
    int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 && int(channelVoice.size()) < kMaxChannels) {
        int more = std::min(kMaxChannels, int(channelVoice.size()) * 2);
        Mix_AllocateChannels(more);
        // The records grow together with the mixer's channels, before the retry can return one of
        // the new indices.
        channelVoice.resize(size_t(more), 0);
        channelSound.resize(size_t(more), SoundKey{});
        channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    }
    if (channel < 0 || channel >= int(channelVoice.size())) {
        if (!warnedChannels) LogWarning("audio: too many sounds at once; some are left out");
        warnedChannels = true;
        return;
    }
    // A channel freed by a sound that ended on the device may still be on
    // record for that voice; the newest voice owns it now.
    if (VoiceId previous = channelVoice[size_t(channel)]) voiceChannel.erase(previous);
    channelVoice[size_t(channel)] = voice.id;
    channelSound[size_t(channel)] = key;
    voiceChannel[voice.id] = channel;
    // A channel keeps its volume between sounds, so without this the new voice would inherit the
    // level of the previous one.
    Mix_Volume(channel, MixerVolume(voice.volume));
}

void MixerBackend::Stop(VoiceId id, StopReason, double) {
    auto it = voiceChannel.find(id);
    // An unknown id is normal: the voice may never have got a channel, or a newer voice may have
    // taken it over.
    if (it == voiceChannel.end()) return;
    int channel = it->second;
    voiceChannel.erase(it);
    // Only the voice on record for the channel may halt it, so a stale id cannot cut off another
    // sound.
    if (channelVoice[size_t(channel)] != id) return;
    channelVoice[size_t(channel)] = 0;
    Mix_HaltChannel(channel);
}

void MixerBackend::SetVolume(VoiceId id, float volume) {
    auto it = voiceChannel.find(id);
    if (it != voiceChannel.end()) Mix_Volume(it->second, MixerVolume(volume));
}

void MixerBackend::SetPaused(bool paused) {
    if (!open) return;
    // Channel -1 addresses all channels. The voice records are untouched, so voices can still be
    // stopped or change volume while paused.
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

} // namespace engine
