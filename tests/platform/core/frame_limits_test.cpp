// The limits that keep one frame finite: physics steps, end-of-frame passes
// and destroy rounds. Each is allowed to be hit; each says so once.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/core/test_components.h"

using namespace engine;
using enginetest::Recorder;

namespace {

int LinesWith(const LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
    return n;
}

TEST(FrameLimitsTest, AHugeFrameRunsFiftyPhysicsStepsAndSaysSoOnce) {
    struct Case {
        float frame;
        int steps;
        bool limitHit;
    };
    const Case cases[] = {
        {0.5f, 25, false},
        {1.0f, 50, false}, // exactly the limit: nothing dropped
        {1.5f, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        World world;
        world.CreateScene("s");
        auto* r = world.CreateObject("o")->AddComponent<Recorder>();
        world.Step(0); // its first frame
        LogCapture log;
        world.Step(c.frame);
        EXPECT_EQ(r->physicsSteps, c.steps);
        EXPECT_EQ(LinesWith(log, "physics: a frame held more than 50 steps"), c.limitHit ? 1 : 0);
        world.Step(c.frame);
        EXPECT_EQ(r->physicsSteps, 2 * c.steps) << "the dropped time does not come back";
        EXPECT_EQ(LinesWith(log, "physics:"), c.limitHit ? 1 : 0) << "said once";
    }
}

// Each destroyed link makes the next one and destroys it from its OnDestroy.
struct Link : Component {
    int left = 0;
    void OnDestroy() override {
        if (left == 0) return;
        Object* next = GetWorld()->CreateObject("link");
        next->AddComponent<Link>()->left = left - 1;
        GetWorld()->Destroy(next);
    }
};

TEST(FrameLimitsTest, DestroysThatKeepDestroyingWaitForTheNextPassAndSaySoOnce) {
    struct Case {
        int links;
        bool roundsHit;     // more than 16 rounds in one pass
        bool passesHit;     // more than 8 passes in one frame
        bool doneInOneFrame;
    };
    const Case cases[] = {
        {10, false, false, true},
        {20, true, false, true},
        {1000, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        World world;
        world.CreateScene("s");
        Object* first = world.CreateObject("link");
        first->AddComponent<Link>()->left = c.links - 1;
        LogCapture log;
        world.Destroy(first);
        world.Step(1 / 60.f);
        EXPECT_EQ(world.LiveObjectCount() == 0, c.doneInOneFrame);
        for (int i = 0; i < 20 && world.LiveObjectCount() > 0; ++i) world.Step(1 / 60.f);
        EXPECT_EQ(world.LiveObjectCount(), 0u) << "every link goes in the end";
        EXPECT_EQ(LinesWith(log, "destroy: OnDestroy hooks were still destroying more after 16 rounds"),
                  c.roundsHit ? 1 : 0);
        EXPECT_EQ(LinesWith(log, "end of frame: destroys and scene loads were still queuing more after 8 passes"),
                  c.passesHit ? 1 : 0);
    }
}

} // namespace
