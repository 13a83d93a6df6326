/*
 * Turns a JSON description into mono float samples at a fixed rate. The fields are first read into
 * bounded values, with each correction collected as a problem; then an oscillator or noise
 * generator fills the buffer, shaped sample by sample by one envelope. The collected problems are
 * logged together just before the samples become a clip. All working state is local to a call, so
 * the same description gives the same samples each time.
 */
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The lower bound keeps the sweep's frequency ratio positive and finite. The upper one stays below
// 22050, half the sample rate, above which a pitch would fold back to a lower one.
constexpr double kMinFreq = 20;
constexpr double kMaxFreq = 20000;
constexpr size_t kMaxChordNotes = 8;

enum class Wave { Sine, Square, Triangle, Saw };

// Collects what was wrong with one description for a single log line.
struct Problems {
    std::vector<std::string> items;
    void Add(std::string text) { items.push_back(std::move(text)); }
};

std::string Number(double v) {
    char text[32];
    // The %g form drops trailing zeros, so log lines show 0.2 and not 0.200000.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// A number field in [min, max]. Absent: the default, noted only when required.
double ReadValue(const Json& d, const char* key, double fallback, double min, double max, bool required,
                 Problems& problems) {
    auto it = d.find(key);
    if (it == d.end()) {
        if (required) problems.Add(std::string("no ") + key + " (using " + Number(fallback) + ")");
        return fallback;
    }
    if (!it->is_number()) {
        problems.Add(std::string(key) + " is not a number (using " + Number(fallback) + ")");
        return fallback;
    }
    double v = it->get<double>();
    // NaN has to be caught here, since it would slip through both range tests below: each
    // comparison with it is false.
    if (!std::isfinite(v)) {
        problems.Add(std::string(key) + " is not finite (using " + Number(fallback) + ")");
        return fallback;
    }
    // What replaces a low value depends on min: a freq of 5 becomes 20, while a duration of -1
    // becomes its default 0.2. A duration of exactly 0 is in range and is kept.
    if (v < min) {
        // A negative length or time is a slip, not a wish for the shortest one.
        double use = min <= 0 ? fallback : min;
        problems.Add(std::string(key) + " " + Number(v) + " is below " + Number(min) + " (using " + Number(use) + ")");
        return use;
    }
    if (v > max) {
        problems.Add(std::string(key) + " " + Number(v) + " is above " + Number(max) + " (using " + Number(max) + ")");
        return max;
    }
    return v;
}

double ReadFreq(const Json& d, const char* key, double fallback, Problems& problems) {
    return ReadValue(d, key, fallback, kMinFreq, kMaxFreq, true, problems);
}

Wave ReadWave(const Json& d, Problems& problems) {
    auto it = d.find("wave");
    // A missing wave is an ordinary choice and goes unreported, unlike an unknown name or a value
    // that is not a string.
    if (it == d.end()) return Wave::Sine;
    std::string name = it->is_string() ? it->get<std::string>() : std::string();
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    problems.Add("unknown wave " + (it->is_string() ? "'" + name + "'" : it->dump()) + " (using sine)");
    return Wave::Sine;
}

// One period of the wave at phase in [0, 1).
float Oscillator(Wave wave, double phase) {
    switch (wave) {
    case Wave::Square: return phase < 0.5 ? 1.0f : -1.0f;
    // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back through 0 at 0.75.
    case Wave::Triangle: return float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    case Wave::Saw: return float(2 * phase - 1);
    case Wave::Sine:
    default: return float(std::sin(2 * std::numbers::pi * phase));
    }
}

// Linear attack and release; when both do not fit they share the duration.
struct Envelope {
    double attack, release, duration, volume;
    // Gain at t seconds. With volume 0.5 and attack 0.01, t = 0.005 gives 0.25. The tests for a
    // positive attack and release prevent division by zero, and the max stops the gain from
    // turning negative past the end.
    float At(double t) const {
        double g = volume;
        if (attack > 0 && t < attack) g *= t / attack;
        if (release > 0 && t > duration - release) g *= std::max(0.0, (duration - t) / release);
        return float(g);
    }
};

// A fixed generator per clip name, so a noise burst sounds the same on every
// run and synthesis never draws from the game's own random sequence.
struct NoiseSource {
    std::uint64_t state = 1469598103934665603ull;
    explicit NoiseSource(const std::string& seedText) {
        for (unsigned char c : seedText) state = (state ^ c) * 1099511628211ull;
        // Zero must be avoided because the shifts and XORs in Next would then return zero forever.
        if (!state) state = 1;
    }
    float Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top 53 bits, as many as a double holds exactly, are scaled to [0, 1) and then
        // stretched to [-1, 1).
        return float(double(state >> 11) / double(1ull << 53) * 2 - 1);
    }
};

} // namespace

ClipRef SynthesizeClip(const Json& d, const std::string& origin) {
    std::string where = origin.empty() ? std::string() : " in " + origin;
    if (!d.is_object()) {
        LogError("audio: a clip description" + where + " is not an object; skipped");
        return nullptr;
    }
    auto nameIt = d.find("name");
    if (nameIt == d.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        LogError("audio: a clip description" + where + " has no name; skipped");
        return nullptr;
    }
    std::string name = nameIt->get<std::string>();
    Problems problems;

    std::string kind = "tone";
    auto kindIt = d.find("kind");
    // A kind that is not a string is kept as its JSON text, so 5 becomes "5" and ends in the
    // unknown-kind branch, where the log line can show it.
    if (kindIt == d.end()) problems.Add("no kind (using tone)");
    else if (kindIt->is_string()) kind = kindIt->get<std::string>();
    else kind = kindIt->dump();

    double duration = ReadValue(d, "duration", 0.2, 0, kMaxSynthSeconds, true, problems);
    // The values must follow the member order of Envelope: attack, release, duration, volume.
    Envelope env{ReadValue(d, "attack", 0.01, 0, kMaxSynthSeconds, false, problems),
                 ReadValue(d, "release", 0.05, 0, kMaxSynthSeconds, false, problems), duration,
                 ReadValue(d, "volume", 0.8, 0, 1, false, problems)};
    // With duration 0.03, attack 0.01 and release 0.05, share is 0.5 and the ramps become 0.005
    // and 0.025, which just fit. A duration of 0 reduces both to 0, which At accepts.
    if (env.attack + env.release > duration && env.attack + env.release > 0) {
        double share = duration / (env.attack + env.release);
        env.attack *= share;
        env.release *= share;
    }

    // A duration of 0.12 gives 5292 samples; 0 gives an empty buffer, and the loops below do
    // nothing.
    const size_t count = size_t(std::llround(duration * kSynthSampleRate));
    std::vector<float> samples(count, 0.0f);
    const double dt = 1.0 / kSynthSampleRate;

    if (kind == "tone" || kind == "sweep" || kind == "chord") {
        Wave wave = ReadWave(d, problems);
        std::vector<double> freqs;
        double sweepTo = 0;
        if (kind == "tone") {
            freqs.push_back(ReadFreq(d, "freq", 440, problems));
        } else if (kind == "sweep") {
            freqs.push_back(ReadFreq(d, "from", 440, problems));
            sweepTo = ReadFreq(d, "to", 880, problems);
        } else {
            auto it = d.find("freqs");
            if (it != d.end() && it->is_array()) {
                for (const Json& f : *it) {
                    // Only accepted notes count towards the limit, and the test comes before
                    // adding, so exactly eight entries raise no complaint.
                    if (freqs.size() == kMaxChordNotes) {
                        problems.Add("more than " + std::to_string(kMaxChordNotes) + " freqs (the rest are left out)");
                        break;
                    }
                    if (f.is_number() && std::isfinite(f.get<double>()))
                        freqs.push_back(std::clamp(f.get<double>(), kMinFreq, kMaxFreq));
                    else
                        problems.Add("freqs holds " + f.dump() + " (left out)");
                }
            }
            // This also guarantees at least one frequency for the division that sets mix.
            if (freqs.empty()) {
                problems.Add("no usable freqs (using a C major triad)");
                freqs = {261.63, 329.63, 392.0};
            }
        }
        // Each note carries its own running phase. Adding small steps keeps the wave continuous
        // while a sweep changes frequency, where computing the phase from the current frequency
        // times t would not.
        std::vector<double> phases(freqs.size(), 0.0);
        // Averaging keeps a full chord within [-1, 1]; eight notes get 0.125 each.
        const float mix = 1.0f / float(freqs.size());
        for (size_t i = 0; i < count; ++i) {
            double t = double(i) * dt;
            float sum = 0;
            for (size_t n = 0; n < freqs.size(); ++n) {
                double f = freqs[n];
                // Equal times give equal ratios: from 440 to 880, the halfway point is about 622
                // Hz, not 660.
                if (kind == "sweep" && duration > 0) f = freqs[n] * std::pow(sweepTo / freqs[n], t / duration);
                sum += Oscillator(wave, phases[n]);
                // The phase advances after the sample is taken, so each clip starts at phase 0.
                // The floor then wraps it back into the [0, 1) range Oscillator expects.
                phases[n] += f * dt;
                phases[n] -= std::floor(phases[n]);
            }
            samples[i] = sum * mix * env.At(t);
        }
    } else if (kind == "noise") {
        // Seeding from the name means that changing only the duration extends or cuts the same
        // noise sequence.
        NoiseSource noise(name);
        for (size_t i = 0; i < count; ++i) samples[i] = noise.Next() * env.At(double(i) * dt);
    } else {
        problems.Add("unknown kind '" + kind + "' (the clip plays as silence)");
    }

    if (!problems.items.empty()) {
        std::string line = "audio: clip '" + name + "'" + where + ": ";
        for (size_t i = 0; i < problems.items.size(); ++i) line += (i ? "; " : "") + problems.items[i];
        LogWarning(line);
    }
    // name is moved only here, after the noise seed and the log line have used it.
    return MakePcmClip(std::move(name), kSynthSampleRate, std::move(samples));
}

} // namespace engine
