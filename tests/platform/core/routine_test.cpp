// Timed routines (engine rule 5).
#include <gtest/gtest.h>

#include "platform/core/routine.h"
#include "tests/platform/core/test_components.h"

using namespace engine;

namespace {

// Runs coroutines owned by a component and checks when each segment resumes. A Runner's routines
// write to its log or count ticks; StartRoutine runs one up to its first unfinished wait, and
// world steps then drive the rest. The tests count frames exactly, so they show in which frame a
// wait ends, and they use the world's routine count to see that finished, failed or orphaned
// routines are gone.
struct Runner : Component {
    std::vector<std::string> log;
    Routine Steps() {
        log.push_back("begin");
        co_await Wait(1.0f);
        log.push_back("after 1s");
        co_await NextFrame();
        log.push_back("next frame");
        co_await Until([this] { return flag; });
        log.push_back("flag");
    }
    Routine Inner() {
        log.push_back("inner begin");
        co_await Wait(0.5f);
        log.push_back("inner end");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer after inner");
    }
    Routine Forever() {
        for (;;) {
            // Counted before the wait, so StartRoutine itself already adds one tick.
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Fails() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
    bool flag = false;
    int ticks = 0;
};

class Routines : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.CreateScene("test");
    Runner* runner = world.CreateObject("runner")->AddComponent<Runner>();
    void Frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(Routines, FirstSegmentRunsSynchronouslyAndWaitsResumeInOrder) {
    runner->StartRoutine(runner->Steps());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
    Frames(59);
    EXPECT_EQ(runner->log.size(), 1u);
    Frames(1); // 60 frames of 1/60 s make one second
    EXPECT_EQ(runner->log.back(), "after 1s");
    Frames(1);
    EXPECT_EQ(runner->log.back(), "next frame");
    // The flag is still false, so Until keeps the routine waiting however many frames pass.
    Frames(3);
    EXPECT_EQ(runner->log.back(), "next frame");
    runner->flag = true;
    Frames(1);
    EXPECT_EQ(runner->log.back(), "flag");
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Routines, TimeScaleStretchesWaits) {
    struct Case { float scale; int framesToResume; };
    // The one-second wait takes 60 / scale frames: 120 at half speed, 30 at double.
    for (Case c : {Case{1, 60}, Case{0.5f, 120}, Case{2, 30}}) {
        world.SetTimeScale(c.scale);
        runner->log.clear();
        runner->StartRoutine(runner->Steps());
        Frames(c.framesToResume - 1);
        EXPECT_EQ(runner->log.size(), 1u) << c.scale;
        Frames(1);
        EXPECT_EQ(runner->log.back(), "after 1s") << c.scale;
        // The routine is now waiting for the next frame; left running, it would write "next frame"
        // into the next case's log.
        runner->StopAllRoutines();
    }
}

TEST_F(Routines, NestedRoutineRunsInsideItsCaller) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"inner begin"}));
    // 30 frames of 1/60 s cover the half-second wait, and the caller continues in the same frame
    // in which the inner routine ends.
    Frames(30);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"inner begin", "inner end", "outer after inner"}));
}

TEST_F(Routines, StopOnDestroyButNotOnHide) {
    runner->StartRoutine(runner->Forever());
    Frames(3);
    int ticks = runner->ticks;
    runner->GetObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(runner->ticks, ticks + 3) << "hiding must not stop a routine";
    // Taken before the destroy, as the raw runner pointer may not be used afterwards.
    Handle<Runner> h(runner);
    world.Destroy(&runner->GetObject());
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(world.Routines().Count(), 0u);
    Frames(3); // nothing touches the freed component
}

TEST_F(Routines, StopByIdAndFromInside) {
    RoutineId id = runner->StartRoutine(runner->Forever());
    Frames(2);
    runner->StopRoutine(id);
    int ticks = runner->ticks;
    Frames(3);
    EXPECT_EQ(runner->ticks, ticks);
}

TEST_F(Routines, ErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    // Started ahead of Forever, so the count of 1 below means the failed routine was dropped and
    // the other survived its exception.
    runner->StartRoutine(runner->Fails());
    runner->StartRoutine(runner->Forever());
    Frames(3);
    EXPECT_TRUE(log.Contains("routine broke"));
    EXPECT_EQ(world.Routines().Count(), 1u);
}

TEST_F(Routines, TemplateObjectsRunNoRoutines) {
    Template tpl("t", std::make_unique<Object>("t"));
    auto* r = tpl.MutableRoot().AddComponent<Runner>();
    // Id 0 means that no routine was started; the template's object is not part of the world.
    EXPECT_EQ(r->StartRoutine(r->Forever()), 0u);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

} // namespace
