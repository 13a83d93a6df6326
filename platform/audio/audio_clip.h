#pragma once
// A sound ready to play. Synthesised clips and WAV files hold mono float PCM;
// OGG files keep their encoded bytes (the mixer decodes them) together with
// the duration read from the stream, so timing works without a sound device.
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ClipEncoding { Pcm, Ogg };

struct AudioClip {
    std::string name;
    ClipEncoding encoding = ClipEncoding::Pcm;
    int sampleRate = 44100;
    std::vector<float> samples; // Pcm: mono, -1..1
    std::string encoded;        // Ogg: the file's bytes
    double duration = 0;        // seconds at pitch 1
};

using ClipRef = std::shared_ptr<const AudioClip>;

// A PCM clip; its duration follows from the sample count.
ClipRef MakePcmClip(std::string name, int sampleRate, std::vector<float> samples);

} // namespace engine
