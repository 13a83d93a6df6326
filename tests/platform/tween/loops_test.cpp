// Loop kinds and counts: restart, yoyo, incremental, endless; the callbacks
// each loop and the end run.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/tween/tween_fixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// Plays looped tweens under hand-picked frame lengths and compares position, callback counts and
// handle state with values worked out by hand. In each test an object from Make gets a tween whose
// setters are chained before the first step, then world.Step, Frames or Seconds moves time on and
// the expectations read the result. Counters are locals captured by reference, so they have to
// stay in scope while the tween can still call back.
TEST_F(TweenTest, LoopKindsAtChosenTimes) {
    struct Case {
        const char* name;
        LoopType type;
        // Entry i is read at (i + 1) * 0.5 s. A time on a loop boundary belongs to the next loop,
        // so restart reads 0 at 1 s, but the last boundary has no next loop and reads 2.
        std::vector<float> xEveryHalfSecond; // over three loops of 1 s, 0 -> 2 linear
    };
    const Case cases[] = {
        {"restart", LoopType::Restart, {1, 0, 1, 0, 1, 2}},
        {"yoyo", LoopType::Yoyo, {1, 2, 1, 0, 1, 2}},
        {"incremental", LoopType::Incremental, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        Object* o = Make();
        int steps = 0, completes = 0;
        Tween::MoveX(o, 2, 1).SetEase(Ease::Linear).SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        for (size_t i = 0; i < c.xEveryHalfSecond.size(); ++i) {
            world.Step(0.5f);
            EXPECT_FLOAT_EQ(o->Position().x, c.xEveryHalfSecond[i]) << c.name << " at " << (i + 1) * 0.5;
        }
        EXPECT_EQ(steps, 3) << c.name;
        EXPECT_EQ(completes, 1) << c.name;
        world.Step(0.5f);
        EXPECT_FLOAT_EQ(o->Position().x, c.xEveryHalfSecond.back()) << c.name << " stays at the end";
        world.Destroy(o);
        world.Step(0);
    }
}

TEST_F(TweenTest, YoyoPlaysTheEasingBackwards) {
    Object* o = Make();
    // Easing the way back afresh would give 1 - 0.25 * 0.25 = 0.9375 at the time below instead of
    // 0.5625.
    Tween::MoveX(o, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    world.Step(1.25f);
    // on the way back at a quarter: the value it had at three quarters going out
    EXPECT_FLOAT_EQ(o->Position().x, 0.75f * 0.75f);
}

TEST_F(TweenTest, IncrementalRotationKeepsTurning) {
    Object* o = Make();
    Tween::LocalRotate(o, 180, 0.5f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // 20 loops of 180 degrees make 3600; the angle is not wrapped at 360.
    Seconds(10, 0.25f);
    EXPECT_FLOAT_EQ(o->LocalRotation(), 3600);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndZeroMeansOnce) {
    Object* o = Make();
    int steps = 0;
    TweenHandle h = Tween::MoveX(o, 1, 0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Seconds(20, 0.25f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(h.CompletedLoops(), 40);
    h.Kill();
    EXPECT_FALSE(h.IsActive());

    Object* p = Make("p");
    TweenHandle once = Tween::MoveX(p, 1, 0.5f).SetLoops(0);
    Frames(3, 0.25f);
    EXPECT_FALSE(once.IsActive());
    EXPECT_EQ(p->Position().x, 1);
}

TEST_F(TweenTest, ALargeFrameCrossesSeveralLoopsAndCallsEachStep) {
    Object* o = Make();
    int steps = 0, completes = 0;
    Tween::MoveX(o, 1, 0.1f).SetRelative().SetEase(Ease::Linear).SetLoops(5, LoopType::Incremental)
        .OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    // Ends three loops and plays half of the fourth, 3 + 0.5 = 3.5, with one step callback for
    // each loop end passed rather than one for the frame.
    world.Step(0.35f);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(o->Position().x, 3.5f, 1e-5);
    world.Step(5);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(o->Position().x, 5);
}

TEST_F(TweenTest, CompletingEndlessLoopsEndsTheCurrentLoop) {
    // Incremental wants 3 because its third loop runs from 2 to 3; yoyo wants 1 because its third
    // loop runs forward.
    struct Case { LoopType type; float want; };
    // 0 -> 1 over 1 s, completed 2.25 s in (in the third loop)
    for (Case c : {Case{LoopType::Restart, 1}, {LoopType::Yoyo, 1}, {LoopType::Incremental, 3}}) {
        Object* o = Make();
        int completes = 0;
        TweenHandle h = Tween::MoveX(o, 1, 1).SetLoops(-1, c.type).OnComplete([&] { ++completes; });
        Frames(9, 0.25f);
        h.Complete();
        EXPECT_FLOAT_EQ(o->Position().x, c.want) << int(c.type);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
        world.Step(0.25f);
        EXPECT_FLOAT_EQ(o->Position().x, c.want) << int(c.type);
        world.Destroy(o);
    }
    // in the second (backward) loop of a yoyo, the loop ends on the start value
    Object* o = Make();
    TweenHandle h = Tween::MoveX(o, 1, 1).SetLoops(-1, LoopType::Yoyo);
    // 1.25 s is a quarter into the loop that runs from 1 to 0.
    Frames(5, 0.25f);
    h.Complete();
    EXPECT_FLOAT_EQ(o->Position().x, 0);
}

} // namespace
