// Punch: the keyframe shape, its parameters, and that it always ends exactly
// on the start value.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/tween/tween_fixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

TEST(PunchShape, KeyframesFollowVibratoAndElasticity) {
    EXPECT_EQ(PunchSwings(10, 0.2f), 2);
    EXPECT_EQ(PunchSwings(1, 0.3f), 1); // never fewer than one swing
    EXPECT_EQ(PunchSwings(0, 1), 1);
    EXPECT_EQ(PunchSwings(20, 0.3f), 6);
    EXPECT_EQ(PunchSwings(std::nanf(""), 1), 1);

    // four swings: keyframes at fifths of the time
    struct Case { float f; float elasticity; float want; };
    const Case cases[] = {
        {0.0f, 1, 0},    {0.2f, 1, 1},    {0.4f, 1, -0.75f}, {0.6f, 1, 0.5f},
        {0.8f, 1, -0.25f}, {1.0f, 1, 0},  {0.1f, 1, 0.5f},   // half a cosine step between 0 and 1
        {0.4f, 0.5f, -0.375f}, {0.4f, 0, 0}, {0.8f, 0, 0},    // elasticity scales only the swings back
    };
    for (const Case& c : cases) EXPECT_NEAR(PunchFactor(c.f, 4, c.elasticity), c.want, 1e-5) << c.f << " e " << c.elasticity;
    // overshooting easings read beyond the ends hold at the start value
    EXPECT_EQ(PunchFactor(-0.1f, 4, 1), 0);
    EXPECT_EQ(PunchFactor(1.1f, 4, 1), 0);
}

TEST_F(TweenTest, PunchScaleSwingsAndEndsExactlyOnTheStart) {
    Object* o = Make();
    o->SetLocalScale({0.7f, 1.3f, 1});
    int completes = 0;
    // 0.5 s at vibrato 8: four swings, keyframes every 0.1 s
    Tween::PunchScale(o, {0.2f, 0.2f, 0}, 0.5f, 8, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    world.Step(0.1f);
    EXPECT_NEAR(o->LocalScale().x, 0.9f, 1e-5);
    EXPECT_NEAR(o->LocalScale().y, 1.5f, 1e-5);
    world.Step(0.1f);
    EXPECT_NEAR(o->LocalScale().x, 0.7f - 0.15f, 1e-5);
    world.Step(0.3f);
    EXPECT_EQ(o->LocalScale(), Vec3(0.7f, 1.3f, 1)); // bit for bit
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PunchEndsOnTheStartWhateverTheEasingOrLoops) {
    for (Ease e : {Ease::OutQuad, Ease::InBack, Ease::OutBounce, Ease::OutElastic, Ease::Flash}) {
        Object* o = Make("o", {1.1f, -2.3f, 0.5f});
        o->SetLocalRotation(12.5f);
        Tween::PunchPosition(o, {0.3f, 0, 0}, 0.3f, 20, 1).SetEase(e).SetLoops(3, LoopType::Yoyo);
        Tween::PunchRotation(o, 15, 0.7f, 3, 0.4f).SetEase(e).SetLoops(2);
        Frames(90); // 1.5 s: both have ended
        EXPECT_EQ(o->LocalPosition(), Vec3(1.1f, -2.3f, 0.5f)) << int(e);
        EXPECT_EQ(o->LocalRotation(), 12.5f) << int(e);
        world.Destroy(o);
    }
}

TEST_F(TweenTest, EndlessPunchKilledWithCompleteRestsOnTheStart) {
    Object* o = Make();
    o->SetLocalScale(1);
    Tween::PunchScale(o, {0.12f, 0.12f, 0.12f}, 1, 0, 0).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    Frames(25);
    EXPECT_GT(o->LocalScale().x, 1.0f); // a single bump out: vibrato 0 still swings once
    EXPECT_EQ(Tween::Kill(o, true), 1);
    EXPECT_EQ(o->LocalScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, ElasticityZeroNeverCrossesTheStart) {
    Object* o = Make();
    Tween::PunchPosition(o, {1, 0, 0}, 1, 10, 0).SetEase(Ease::Linear);
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step(1 / 60.0f);
        lowest = std::min(lowest, o->LocalPosition().x);
    }
    EXPECT_GE(lowest, 0.0f);
}

} // namespace
