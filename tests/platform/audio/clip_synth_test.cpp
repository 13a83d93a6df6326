// Clips made from descriptions in data, good and broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/clip_synth.h"
#include "platform/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Gives the largest absolute sample, and 0 for a clip with no samples. A NaN sample would not show
// here, because std::max keeps its first argument when the comparison fails, so finiteness needs a
// check of its own.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Zero crossings per second of the first half: twice the frequency.
double CrossingsPerSecond(const AudioClip& clip, size_t from, size_t to) {
    // Counts sign changes between neighbours from index from up to, but not including, to; a
    // sample of exactly 0 counts as positive. Starting at from + 1 keeps i - 1 inside the range.
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    // The range length over the sample rate is its time in seconds, so a 440 Hz tone, crossing
    // twice a cycle, comes out near 880.
    return crossings / (double(to - from) / clip.sampleRate);
}

TEST(ClipSynth, EachKindBuildsItsSoundWithinTheEnvelope) {
    struct Case {
        const char* description;
        double duration;
        float volume;
    };
    // The last case gives no volume and expects 0.8, which pins the default. The others each take
    // a different kind or wave, so every envelope check below runs on differently shaped sound.
    const Case cases[] = {
        {R"({"name":"pop","kind":"tone","freq":660,"duration":0.12,"attack":0.01,"release":0.08,"volume":0.5})", 0.12, 0.5f},
        {R"({"name":"whoosh","kind":"sweep","from":300,"to":1200,"duration":0.4,"volume":0.7})", 0.4, 0.7f},
        {R"({"name":"ding","kind":"chord","freqs":[523,659,784],"duration":1.5,"volume":0.6,"wave":"triangle"})", 1.5, 0.6f},
        {R"({"name":"splash","kind":"noise","duration":0.3,"volume":0.4})", 0.3, 0.4f},
        {R"({"name":"buzz","kind":"tone","freq":220,"duration":0.2,"wave":"square"})", 0.2, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        LogCapture log;
        ClipRef clip = SynthesizeClip(Json::parse(c.description));
        // The lines below dereference the clip, so a null one must end the test here.
        ASSERT_TRUE(clip);
        EXPECT_EQ(log.Lines().size(), 0u) << "a good description logs nothing";
        EXPECT_EQ(clip->sampleRate, kSynthSampleRate);
        EXPECT_NEAR(clip->duration, c.duration, 1.0 / kSynthSampleRate);
        EXPECT_EQ(clip->samples.size(), size_t(std::llround(c.duration * kSynthSampleRate)));
        // The peak is held from both sides: with volume 0.5 it must lie above 0.25 and at most at
        // 0.5001. The small margin allows for float rounding.
        EXPECT_LE(Peak(*clip), c.volume + 1e-4f);
        EXPECT_GT(Peak(*clip), c.volume * 0.5f) << "the sound is audible";
        // The envelope starts and ends at silence, so clips never click.
        EXPECT_LT(std::fabs(clip->samples.front()), 0.02f);
        EXPECT_LT(std::fabs(clip->samples.back()), 0.02f);
    }
}

TEST(ClipSynth, TonesAndSweepsHaveTheirPitch) {
    // With attack and release at 0 no part of the second is faded. Its 440 cycles give about 880
    // crossings, and the tolerance of 4 covers those lost at the two ends.
    ClipRef tone = SynthesizeClip(Json::parse(R"({"name":"a","kind":"tone","freq":440,"duration":1,"attack":0,"release":0})"));
    EXPECT_NEAR(CrossingsPerSecond(*tone, 0, tone->samples.size()), 880, 4);

    ClipRef sweep = SynthesizeClip(Json::parse(R"({"name":"s","kind":"sweep","from":200,"to":800,"duration":2})"));
    const size_t n = sweep->samples.size();
    // Compares the first tenth with the last tenth. A linear glide from 200 to 800 averages about
    // 230 Hz and 770 Hz there, a ratio near 3.35, so the factor of 3 passes with little to spare.
    EXPECT_LT(CrossingsPerSecond(*sweep, 0, n / 10), CrossingsPerSecond(*sweep, n * 9 / 10, n) / 3);
}

TEST(ClipSynth, NoiseIsTheSameOnEveryRun) {
    Json d = Json::parse(R"({"name":"splash","kind":"noise","duration":0.1})");
    // The samples must match exactly, not nearly. A generator that carried its state from one call
    // to the next would fail here.
    EXPECT_EQ(SynthesizeClip(d)->samples, SynthesizeClip(d)->samples);
}

// A broken description still gives a clip (defaults in place of the bad
// values) and one log line naming the clip and each problem.
TEST(ClipSynth, BrokenDescriptionsFallBackToDefaultsWithOneLogLine) {
    struct Case {
        const char* what;
        const char* description;
        double duration;
        // A fragment the single log line must contain; nullptr means that nothing may be logged.
        const char* logged;
        // True where the clip must be pure silence, false where some sound must remain.
        bool silent;
    };
    // A bad value is replaced in one of two ways: a duration of -1 takes the default 0.2, while
    // 3600 is cut to the maximum. Two faults share a line, joined by a semicolon, as in the sweep
    // without ends. An attack and release of 1 second each in a 0.1 second clip is no fault and
    // logs nothing.
    const Case cases[] = {
        {"unknown kind", R"({"name":"x","kind":"buzzer","duration":0.3})", 0.3, "unknown kind 'buzzer'", true},
        {"kind not a string", R"({"name":"x","kind":7,"duration":0.3})", 0.3, "unknown kind '7'", true},
        {"negative duration", R"({"name":"x","kind":"tone","freq":440,"duration":-1})", 0.2, "duration -1 is below 0", false},
        {"huge duration", R"({"name":"x","kind":"tone","freq":440,"duration":3600})", kMaxSynthSeconds, "duration 3600 is above 10", false},
        {"duration as text", R"({"name":"x","kind":"tone","freq":440,"duration":"long"})", 0.2, "duration is not a number", false},
        {"no duration", R"({"name":"x","kind":"tone","freq":440})", 0.2, "no duration (using 0.2)", false},
        {"no kind", R"({"name":"x","freq":440,"duration":0.1})", 0.1, "no kind (using tone)", false},
        {"no freq", R"({"name":"x","kind":"tone","duration":0.1})", 0.1, "no freq (using 440)", false},
        {"freq too low", R"({"name":"x","kind":"tone","freq":-5,"duration":0.1})", 0.1, "freq -5 is below 20", false},
        {"sweep without ends", R"({"name":"x","kind":"sweep","duration":0.1})", 0.1, "no from (using 440); no to (using 880)", false},
        {"chord without notes", R"({"name":"x","kind":"chord","duration":0.1})", 0.1, "no usable freqs", false},
        {"chord with bad notes", R"({"name":"x","kind":"chord","freqs":[440,"a",null],"duration":0.1})", 0.1, "freqs holds \"a\"", false},
        {"unknown wave", R"({"name":"x","kind":"tone","freq":440,"duration":0.1,"wave":"wobble"})", 0.1, "unknown wave 'wobble'", false},
        {"volume above 1", R"({"name":"x","kind":"tone","freq":440,"duration":0.1,"volume":5})", 0.1, "volume 5 is above 1", false},
        {"envelope longer than the clip", R"({"name":"x","kind":"tone","freq":440,"duration":0.1,"attack":1,"release":1})", 0.1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        ClipRef clip = SynthesizeClip(Json::parse(c.description), "sounds.json");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, "x");
        EXPECT_NEAR(clip->duration, c.duration, 1e-4);
        EXPECT_LE(Peak(*clip), 1.0f);
        // Checks both directions: an unknown kind gives exact silence of the asked length, and
        // every other case must still be heard.
        EXPECT_EQ(Peak(*clip) == 0, c.silent);
        // Looks at each sample because Peak passes over NaN. The assert stops at the first bad one
        // instead of reporting thousands.
        for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
        if (c.logged) {
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("clip 'x' in sounds.json")) << "the line names the clip and its file";
            // The message prints the line that was logged, and the empty check keeps it from
            // indexing a list without lines.
            EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST(ClipSynth, ADescriptionWithoutANameOrShapeIsSkipped) {
    // The name is missing, empty or not a string in the first three, and the last three are valid
    // JSON but no object. None of them leaves a name to file a clip under, so no default can help.
    const char* descriptions[] = {R"({"kind":"tone","freq":440})", R"({"name":"","kind":"tone"})",
                                  R"({"name":42,"kind":"tone"})", R"([1,2,3])", R"("pop")", "null"};
    for (const char* d : descriptions) {
        SCOPED_TRACE(d);
        LogCapture log;
        EXPECT_FALSE(SynthesizeClip(Json::parse(d)));
        // Exactly one error per description, where a merely broken value still yields a clip.
        EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
    }
}

TEST(ClipSynth, AChordHoldsAtMostEightNotes) {
    LogCapture log;
    ClipRef clip = SynthesizeClip(Json::parse(
        R"({"name":"x","kind":"chord","duration":0.1,"freqs":[100,200,300,400,500,600,700,800,900,1000]})"));
    ASSERT_TRUE(clip);
    EXPECT_TRUE(log.Contains("more than 8 freqs"));
    // 0.8 is the default volume, as no volume is given. Eight notes simply added at that volume
    // could reach 6.4, so this bound holds only if the mix is scaled down.
    EXPECT_LE(Peak(*clip), 0.8f + 1e-4f);
}

} // namespace
} // namespace engine
