// Bézier path and spiral tweens: where the object is at chosen times.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/tween/tween_fixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

constexpr float kPi = 3.14159265358979f;

TEST(Bezier, PointFollowsTheCubicFormula) {
    Vec2 p0{0, 0}, c1{0, 3}, c2{3, 3}, p3{3, 0};
    EXPECT_EQ(BezierPoint(p0, c1, c2, p3, 0), p0);
    EXPECT_EQ(BezierPoint(p0, c1, c2, p3, 1), p3);
    Vec2 mid = BezierPoint(p0, c1, c2, p3, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.5f);
    EXPECT_FLOAT_EQ(mid.y, 2.25f); // 3 * 0.75
    Vec2 q = BezierPoint(p0, c1, c2, p3, 0.25f);
    EXPECT_NEAR(q.x, 3 * 0.25f * 0.25f * 0.75f * 3 + 0.25f * 0.25f * 0.25f * 3, 1e-6);
}

TEST_F(TweenTest, PathMovesAtEvenSpeedOnTheCurveAndKeepsDepth) {
    Object* o = Make("o", {0, 0, 2});
    // an arch, symmetric about x = 1.5, then a straight segment on to x = 6
    std::vector<BezierSegment> path = {{{0, 3}, {3, 3}, {3, 0}}, {{4, 0}, {5, 0}, {6, 0}}};
    int completes = 0;
    Tween::Path(o, path, 2).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    world.Step(0.01f);
    const Vec3 early = o->Position();
    EXPECT_FLOAT_EQ(early.z, 2);

    // find the arch's length by fine sampling, to know when its top is reached
    float arch = 0;
    Vec2 last{0, 0};
    for (int i = 1; i <= 10000; ++i) {
        Vec2 p = BezierPoint({0, 0}, {0, 3}, {3, 3}, {3, 0}, i / 10000.0f);
        arch += Distance(last, p);
        last = p;
    }
    const float total = arch + 3;
    world.Step((arch / 2) / total * 2 - 0.01f);
    EXPECT_NEAR(o->Position().x, 1.5f, 0.02f); // the top of the arch at half its length
    EXPECT_NEAR(o->Position().y, 2.25f, 0.01f);
    // on the straight part speed is even: half way along it at the matching time
    world.Step((arch + 1.5f) / total * 2 - (arch / 2) / total * 2);
    EXPECT_NEAR(o->Position().x, 4.5f, 0.02f);
    EXPECT_NEAR(o->Position().y, 0, 1e-5);
    world.Step(2);
    EXPECT_EQ(o->Position(), Vec3(6, 0, 2));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PathStaysOnTheTrueCurveBetweenSamples) {
    Object* o = Make();
    Tween::Path(o, {{{0, 4}, {4, 4}, {4, 0}}}, 1, 2).SetEase(Ease::Linear); // coarse on purpose
    for (int i = 0; i < 20; ++i) {
        world.Step(1 / 21.0f);
        const Vec2 p = o->Position().XY();
        // the point must be some B(s): search s finely
        float best = 1e9f;
        for (int k = 0; k <= 4000; ++k)
            best = std::min(best, Distance(p, BezierPoint({0, 0}, {0, 4}, {4, 4}, {4, 0}, k / 4000.0f)));
        EXPECT_LT(best, 2e-3f) << "frame " << i;
    }
}

TEST_F(TweenTest, RelativePathsAndDegeneratePaths) {
    Object* o = Make("o", {10, 10});
    Tween::Path(o, {{{0, 1}, {1, 1}, {1, 0}}}, 1).SetRelative();
    Frames(2, 0.5f);
    EXPECT_EQ(o->Position(), Vec3(11, 10, 0));

    Object* still = Make("still", {2, 2});
    Tween::Path(still, {{{2, 2}, {2, 2}, {2, 2}}}, 1); // no length at all
    Tween::Path(Make("none"), {}, 1);                  // no segments
    Frames(4, 0.25f);
    EXPECT_EQ(still->Position(), Vec3(2, 2, 0));
}

TEST_F(TweenTest, SpiralWidensAroundItsStartAsDocumented) {
    Object* o = Make("o", {1, 1, 0});
    SpiralOptions options;
    options.speed = 0.3f;
    options.frequency = 1.2f;
    options.depth = 0;
    Tween::Spiral(o, 3, options).SetEase(Ease::Linear);
    world.Step(1.25f); // p = 1.25 / 3
    const float r = 0.3f * 1.25f, angle = 2 * kPi * 1.2f * 1.25f;
    EXPECT_NEAR(o->LocalPosition().x, 1 + r * std::cos(angle), 1e-5);
    EXPECT_NEAR(o->LocalPosition().y, 1 + r * std::sin(angle), 1e-5);
    world.Step(1.75f);
    const float end = 2 * kPi * 1.2f * 3;
    EXPECT_NEAR(o->LocalPosition().x, 1 + 0.9f * std::cos(end), 1e-4);
    EXPECT_NEAR(o->LocalPosition().y, 1 + 0.9f * std::sin(end), 1e-4);
}

TEST_F(TweenTest, ExpandThenContractReturnsToTheCentre) {
    Object* o = Make("o", {-2, 3, 0});
    SpiralOptions options;
    options.mode = SpiralMode::ExpandThenContract;
    options.speed = 2;
    options.frequency = -0.5f; // clockwise
    options.depth = 1;
    Tween::Spiral(o, 2, options).SetEase(Ease::Linear);
    world.Step(0.5f); // a quarter: radius 1, a quarter turn clockwise
    EXPECT_NEAR(o->LocalPosition().x, -2, 1e-5);
    EXPECT_NEAR(o->LocalPosition().y, 2, 1e-5);
    EXPECT_NEAR(o->LocalPosition().z, 0.5f, 1e-5);
    world.Step(1.5f);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, -2);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 3);
    EXPECT_FLOAT_EQ(o->LocalPosition().z, 2);
}

} // namespace
