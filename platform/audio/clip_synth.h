#pragma once
// Short clips made from a description in data, so the game needs no sound
// files for its pops, chimes and whooshes:
//
//   {"name": "pop", "kind": "tone", "freq": 660, "duration": 0.12,
//    "attack": 0.01, "release": 0.08, "volume": 0.5}
//
// kinds:  tone  {freq}                 one pitch
//         sweep {from, to}             pitch glides from -> to (exponentially)
//         chord {freqs: [..]}          several pitches at once (up to 8)
//         noise {}                     a white-noise burst (same on every run)
// common: duration (s, capped at 10), attack and release (s, linear ramps),
//         volume (0..1), wave ("sine", "square", "triangle", "saw"; not noise).
//
// A missing or bad value takes its default and the clip still builds; the
// problems are logged in one line per clip. An unknown kind builds silence of
// the described duration, so timing that waits on the clip still holds.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/audio_clip.h"

namespace engine {

constexpr int kSynthSampleRate = 44100;
constexpr double kMaxSynthSeconds = 10.0;

// nullptr (with a log line) only when the description is not an object or
// has no usable name. origin names the file in log lines.
ClipRef SynthesizeClip(const nlohmann::json& description, const std::string& origin = {});

} // namespace engine
