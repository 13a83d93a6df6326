/*
 * Wraps mono samples in a shared PCM clip, replacing a rate of 0 or below with 44100.
 */
#include "platform/audio/audio_clip.h"

namespace engine {

ClipRef MakePcmClip(std::string name, int sampleRate, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->encoding = ClipEncoding::Pcm;
    clip->sampleRate = sampleRate > 0 ? sampleRate : 44100;
    // The count has to be read before samples is moved from; 22050 samples at 44100 give 0.5
    // seconds.
    clip->duration = double(samples.size()) / clip->sampleRate;
    clip->samples = std::move(samples);
    return clip;
}

} // namespace engine
