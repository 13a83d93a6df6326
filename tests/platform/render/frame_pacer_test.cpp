// Window frames come at the display's rate: a frame shown at once (no
// vsync) waits for its turn, a frame the display held back or a late one
// starts the next at once, and a pause starts afresh.
#include <gtest/gtest.h>

#include "platform/render/frame_pacer.h"

using namespace engine;
using namespace std::chrono;

namespace {

using Clock = FramePacer::Clock;

TEST(FramePacer, FramesComeAtTheDisplaysRateAndNothingWaitsWhenTheDisplayDid) {
    struct Case {
        const char* name;
        int hz;
        double drawMs;     // how long each frame takes until it is shown
        double expectFps;  // frames started per second
    };
    const Case cases[] = {
        {"shown at once, 60 Hz display", 60, 2, 60},
        {"shown at once, rate unknown", 0, 2, 60},
        {"shown at once, 144 Hz display", 144, 1, 144},
        {"an unlikely rate counts as 60", 10000, 1, 60},
        {"held back by vsync at 60 Hz", 60, 1000.0 / 60, 60},
        {"slower than the display", 60, 25, 40},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.hz);
        Clock::time_point t0{}, now = t0;
        int frames = 0;
        while (now - t0 < seconds(2)) {
            now += duration_cast<Clock::duration>(duration<double, std::milli>(c.drawMs)); // drawing and showing
            Clock::time_point next = pacer.NextStart(now);
            EXPECT_GE(next, now) << c.name;
            now = next;
            ++frames;
        }
        EXPECT_NEAR(frames / 2.0, c.expectFps, c.expectFps * 0.03) << c.name;
    }
}

TEST(FramePacer, AfterAPauseTheNextFrameStartsAtOnce) {
    FramePacer pacer(60);
    Clock::time_point t{};
    t = pacer.NextStart(t + milliseconds(1));
    EXPECT_GT(pacer.NextStart(t + milliseconds(1)), t + milliseconds(1)) << "early: it waits";
    pacer.Restart();
    Clock::time_point back = t + seconds(30);
    EXPECT_EQ(pacer.NextStart(back), back);
}

} // namespace
