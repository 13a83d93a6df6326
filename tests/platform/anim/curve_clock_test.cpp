// Keyframe sampling and the clip playhead: values between keys for each
// curve, and every span, event and end seen exactly once however the time
// is cut into frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/anim_curve.h"
#include "platform/anim/anim_event.h"
#include "platform/anim/clip_clock.h"

using namespace engine;

namespace {

// Sorting here lets a case list its keys in any order. A track filled by hand, as the string and
// colour ones below are, has to list them by time.
KeyTrack<float> Track(std::vector<Key<float>> keys) {
    KeyTrack<float> t;
    t.keys = std::move(keys);
    t.SortKeys();
    return t;
}

TEST(KeyTrack, SamplesEachCurveBetweenItsKeys) {
    struct Case {
        const char* what;
        Curve curve;
        float at;
        float expected;
    };
    const Case cases[] = {
        {"linear, a quarter of the way", Curve::Linear, 0.25f, 2.5f},
        {"linear, half way", Curve::Linear, 0.5f, 5.0f},
        {"smooth starts slowly", Curve::Smooth, 0.25f, 10 * (0.0625f * 2.5f)}, // u^2 (3 - 2u)
        {"smooth, half way", Curve::Smooth, 0.5f, 5.0f},
        {"stepped holds", Curve::Stepped, 0.99f, 0.0f},
        {"stepped jumps at the key", Curve::Stepped, 1.0f, 10.0f},
        {"before the first key", Curve::Linear, -1.0f, 0.0f},
        {"after the last key", Curve::Linear, 5.0f, 10.0f},
    };
    for (const Case& c : cases) {
        // The curve under test sits on the first key, because a key's curve shapes the stretch
        // that leaves it. Smooth at u = 0.25 gives 0.0625 * 2.5 = 0.15625 of the way, so 1.5625
        // instead of linear's 2.5.
        KeyTrack<float> t = Track({{0, 0, c.curve}, {1, 10, Curve::Linear}});
        EXPECT_NEAR(t.Sample(c.at), c.expected, 1e-5) << c.what;
    }
}

TEST(KeyTrack, KeysGivenOutOfOrderAndAtEqualTimes) {
    // Sorted by time; at one time the later-written key wins from there on.
    KeyTrack<float> t = Track({{1, 10}, {0, 0}, {1, 20}, {2, 20}});
    // The stretch from 0 climbs to the first key written at time 1, so half way is 5, not 10. The
    // sort must therefore keep the written order of keys that share a time.
    EXPECT_FLOAT_EQ(t.Sample(0.5f), 5);
    EXPECT_FLOAT_EQ(t.Sample(1.0f), 20);
    EXPECT_FLOAT_EQ(t.Sample(1.5f), 20);
    KeyTrack<float> one = Track({{0.5f, 3}});
    EXPECT_FLOAT_EQ(one.Sample(0), 3);
    EXPECT_FLOAT_EQ(one.Sample(9), 3);
}

TEST(KeyTrack, ValuesThatCannotBlendStep) {
    KeyTrack<std::string> t;
    // Both keys ask for Linear, yet text has nothing between "a" and "b", so the earlier value
    // holds until the next key's time. Colours do blend: 0.5 of a 2 s stretch is 0.25.
    t.keys = {{0, "a", Curve::Linear}, {1, "b", Curve::Linear}};
    EXPECT_EQ(t.Sample(0.99f), "a");
    EXPECT_EQ(t.Sample(1.0f), "b");
    KeyTrack<Color> c;
    c.keys = {{0, Color(0, 0, 0, 0)}, {2, Color(1, 1, 1, 1)}};
    EXPECT_FLOAT_EQ(c.Sample(0.5f).a, 0.25f);
}

// Everything a clock reports, as text: "[0,0.25]" spans (a bracket when the
// start counts), "end" for each end of a pass.
struct Recorder {
    std::vector<std::string> seen;
    // Both callbacks return true, which lets the clock carry on; false would end the advance
    // early. Since %g drops trailing zeros, the expected spans can be written as short text.
    void Advance(ClipClock& c, double dt) {
        c.Advance(
            dt,
            [&](double from, double to, bool inc) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%c%g,%g]", inc ? '[' : '(', from, to);
                seen.push_back(buf);
                return true;
            },
            [&] {
                seen.push_back("end");
                return true;
            });
    }
};

TEST(ClipClock, OneShotHoldsAtItsEndAfterOneEnd) {
    ClipClock c;
    c.Start(1, false);
    Recorder r;
    // An advance by nothing still reports the closed span [0,0], so something due at time 0 is
    // seen on the first call. The next span opens with a round bracket and cannot see it again.
    r.Advance(c, 0);
    r.Advance(c, 0.5);
    r.Advance(c, 0.75); // past the end
    r.Advance(c, 0.5);  // nothing more
    EXPECT_EQ(r.seen, (std::vector<std::string>{"[0,0]", "(0,0.5]", "(0.5,1]", "end"}));
    EXPECT_TRUE(c.Finished());
    EXPECT_DOUBLE_EQ(c.LocalTime(), 1);
}

TEST(ClipClock, ALongFrameCrossesEveryLoopInOrder) {
    ClipClock c;
    c.Start(0.5f, true);
    Recorder r;
    r.Advance(c, 1.25); // two and a half passes at once
    // 1.25 s over a 0.5 s clip is 0.5 + 0.5 + 0.25. Each new pass starts with a closed bracket,
    // because its time 0 has not been seen in that pass. Normalized time is the passes plus the
    // fraction: 2 + 0.25 / 0.5 = 2.5.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"[0,0.5]", "end", "[0,0.5]", "end", "[0,0.25]"}));
    EXPECT_EQ(c.Passes(), 2);
    EXPECT_DOUBLE_EQ(c.LocalTime(), 0.25);
    EXPECT_DOUBLE_EQ(c.NormalizedTime(), 2.5);
}

TEST(ClipClock, SixtyFramesOfASixtiethEndAOneSecondClipOnTheSixtieth) {
    ClipClock c;
    c.Start(1, false);
    int ends = 0, frameOfEnd = -1;
    // Sixty float steps add up to one second only within rounding, and the end must still fall on
    // frame 60, neither one early nor one late. The ten extra frames would show a second end.
    for (int i = 1; i <= 70; ++i)
        c.Advance(float(1 / 60.0f), [](double, double, bool) { return true; }, [&] {
            ++ends;
            frameOfEnd = i;
            return true;
        });
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(frameOfEnd, 60);
}

TEST(ClipClock, AClipOfNoLengthEndsOnceAndNeverLoops) {
    ClipClock once, looped;
    once.Start(0, false);
    // A looping pass of no length would use up no time, so one advance could hold endless passes.
    // The clock drops the loop flag instead, and both clocks report the same.
    looped.Start(0, true);
    Recorder a, b;
    for (int i = 0; i < 3; ++i) {
        a.Advance(once, 0.1);
        b.Advance(looped, 0.1);
    }
    EXPECT_EQ(a.seen, (std::vector<std::string>{"[0,0]", "end"}));
    EXPECT_EQ(b.seen, (std::vector<std::string>{"[0,0]", "end"})); // a clip of no length cannot loop
    EXPECT_FALSE(looped.Looping());
}

TEST(ClipClock, StoppingFromACallbackStopsAtOnce) {
    ClipClock c;
    c.Start(0.5f, true);
    int ends = 0;
    // The end callback returns false at its first call, as 1 < 1 fails. Without that stop, 2 s
    // would hold four ends.
    c.Advance(2.0, [](double, double, bool) { return true; }, [&] { return ++ends < 1; });
    EXPECT_EQ(ends, 1);
}

TEST(ClipClock, AHugeFrameOverATinyLoopIsCut) {
    ClipClock c;
    c.Start(0.001f, true);
    int ends = 0;
    // A billion passes would fit into this step. The callback keeps returning true, so only the
    // clock's own limit can stop it, and the playhead must still be left inside the clip.
    c.Advance(1e6, [](double, double, bool) { return true; }, [&] { return ++ends, true; });
    EXPECT_EQ(ends, ClipClock::kMaxPassesPerAdvance);
    EXPECT_LT(c.LocalTime(), 0.001);
}

TEST(AnimationEvents, EachEventBelongsToExactlyOneSpan) {
    std::vector<AnimationEvent> events = {{0, "start", {}}, {0.5f, "mid", {}}, {1, "end", {}}};
    auto in = [&](double from, double to, bool inc) {
        std::string s;
        ForEachEventIn(events, from, to, inc, [&](const AnimationEvent& e) {
            s += e.operation + " ";
            return true;
        });
        return s;
    };
    // Only a span with a closed start takes an event lying on its start; an event on its end is
    // always taken. Neighbouring spans such as (0,0.5] and (0.5,1] thus share none and lose none.
    EXPECT_EQ(in(0, 0, true), "start ");
    EXPECT_EQ(in(0, 0.5, false), "mid ");
    EXPECT_EQ(in(0.5, 1, false), "end ");
    EXPECT_EQ(in(0, 1, true), "start mid end ");
}

} // namespace
