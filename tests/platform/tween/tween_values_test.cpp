// Property tweens on a world built in code: values at chosen times, default
// easing, delay, relative and "from" forms, per-axis and generic targets,
// the frame a tween starts on, and game-time scale.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/routine.h"
#include "platform/core/type_builder.h"
#include "tests/platform/tween/tween_fixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// Checks single property tweens: the value after chosen steps, when the start value is read, and
// which targets are accepted. The path is much the same throughout: a Tween call returns a handle,
// chained setters shape it, and stepping the world writes eased values to the target. Gauge
// supplies fields for the generic getter and setter form, and Mover starts a tween from inside a
// routine to check the order of work within a frame.
TEST_F(TweenTest, ValuesFollowTheEasingAtChosenTimes) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InCubic, Ease::OutBack, Ease::OutBounce, Ease::InOutSine}) {
        Object* o = Make("o", {1, 2, 3});
        Tween::Move(o, {5, -2, 3}, 1).SetEase(e);
        for (int step = 1; step <= 4; ++step) {
            world.Step(0.25f);
            const float f = EvaluateEase(e, step * 0.25f);
            // x runs from 1 to 5 and y from 2 to -2, so each is start + (end - start) * f; OutBack
            // takes f above 1 on the way, so the value may pass the end.
            EXPECT_NEAR(o->Position().x, 1 + 4 * f, 1e-5) << int(e) << " step " << step;
            EXPECT_NEAR(o->Position().y, 2 - 4 * f, 1e-5) << int(e) << " step " << step;
        }
        EXPECT_EQ(o->Position(), Vec3(5, -2, 3)); // exactly the end value
        world.Destroy(o);
    }
}

TEST_F(TweenTest, DefaultEasingIsOutQuad) {
    Object* o = Make();
    Tween::MoveX(o, 10, 1);
    world.Step(0.25f);
    // OutQuad is f * (2 - f): 0.25 * 1.75 = 0.4375, so x is 4.375.
    EXPECT_NEAR(o->Position().x, 10 * (0.25 * (2 - 0.25)), 1e-5);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValueIsReadWhenItEnds) {
    Object* o = Make("o", {0, 0});
    Tween::MoveX(o, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    world.Step(0.25f);
    o->SetPosition({2, 0}); // moved by someone else during the delay
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(o->Position().x, 2); // delay just over, nothing played yet
    world.Step(0.5f);
    // A start value read at creation, 0, would give 5 here.
    EXPECT_FLOAT_EQ(o->Position().x, 6); // half way from 2, the value when the delay ended
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->Position().x, 10);
}

TEST_F(TweenTest, RelativeAddsToTheStartValue) {
    Object* o = Make("o", {1, 1});
    Tween::LocalMove(o, {2, -1, 0}, 1).SetRelative().SetEase(Ease::Linear);
    world.Step(0.5f);
    EXPECT_EQ(o->LocalPosition(), Vec3(2, 0.5f, 0));
    world.Step(0.5f);
    EXPECT_EQ(o->LocalPosition(), Vec3(3, 0, 0));
}

TEST_F(TweenTest, FromAppliesTheStartAtOnceAndEndsOnTheCurrentValue) {
    Object* o = Make("o", {3, 0});
    // From swaps the ends, so the tween plays from -10 to 3, the value x had at the call; half way
    // is -3.5.
    Tween::MoveX(o, -10, 1).From().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(o->Position().x, -10); // before any frame
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->Position().x, -3.5f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->Position().x, 3);

    Object* r = Make("r");
    r->SetLocalScale(2);
    // SetRelative comes first, so what From applies at once is already the offset form, 2 - 1.5 =
    // 0.5.
    Tween::Scale(r, -1.5f, 1).SetRelative().From(); // from current - 1.5
    EXPECT_EQ(r->LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
    Frames(2, 0.5f);
    EXPECT_EQ(r->LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, SetRelativeOrFromAfterTheStartIsIgnoredWithALogLine) {
    Object* o = Make();
    TweenHandle h = Tween::MoveX(o, 4, 1).SetEase(Ease::Linear);
    world.Step(0.25f);
    LogCapture log;
    h.From();
    h.SetRelative();
    EXPECT_TRUE(log.Contains("From ignored"));
    EXPECT_TRUE(log.Contains("SetRelative ignored"));
    // Both refused calls leave the tween as it was, absolute and forward, so it still ends on 4.
    world.Step(0.75f);
    EXPECT_FLOAT_EQ(o->Position().x, 4);
}

TEST_F(TweenTest, EachAxisAndPropertyTouchesOnlyItself) {
    // The parent stands at x = 10 so that world and local values differ: moving to world 15 must
    // give local 5, while LocalMoveX to 15 gives local 15.
    Object* parent = Make("parent", {10, 0});
    Object* o = world.CreateObject("child", parent);
    o->SetLocalPosition({1, 2, 3});
    o->SetLocalScale({1, 2, 0});

    struct Case {
        const char* name;
        TweenHandle (*start)(Object*);
        Vec3 localPosition;
        Vec3 localScale;
        float localRotation;
    };
    Case cases[] = {
        {"MoveX world", [](Object* x) { return Tween::MoveX(x, 15, 1); }, {5, 2, 3}, {1, 2, 0}, 0},
        {"MoveY world", [](Object* x) { return Tween::MoveY(x, 7, 1); }, {1, 7, 3}, {1, 2, 0}, 0},
        {"MoveZ world", [](Object* x) { return Tween::MoveZ(x, -1, 1); }, {1, 2, -1}, {1, 2, 0}, 0},
        {"LocalMoveX", [](Object* x) { return Tween::LocalMoveX(x, 15, 1); }, {15, 2, 3}, {1, 2, 0}, 0},
        {"LocalMoveY", [](Object* x) { return Tween::LocalMoveY(x, -4, 1); }, {1, -4, 3}, {1, 2, 0}, 0},
        {"LocalMoveZ", [](Object* x) { return Tween::LocalMoveZ(x, 9, 1); }, {1, 2, 9}, {1, 2, 0}, 0},
        {"Move world", [](Object* x) { return Tween::Move(x, {0, 0, 0}, 1); }, {-10, 0, 0}, {1, 2, 0}, 0},
        {"ScaleX", [](Object* x) { return Tween::ScaleX(x, 3, 1); }, {1, 2, 3}, {3, 2, 0}, 0},
        {"ScaleY", [](Object* x) { return Tween::ScaleY(x, 0.5f, 1); }, {1, 2, 3}, {1, 0.5f, 0}, 0},
        {"ScaleZ", [](Object* x) { return Tween::ScaleZ(x, 1, 1); }, {1, 2, 3}, {1, 2, 1}, 0},
        {"Scale uniform", [](Object* x) { return Tween::Scale(x, 0.4f, 1); }, {1, 2, 3}, {0.4f, 0.4f, 0.4f}, 0},
        {"Scale vector", [](Object* x) { return Tween::Scale(x, {2, 3, 0}, 1); }, {1, 2, 3}, {2, 3, 0}, 0},
        {"LocalRotate", [](Object* x) { return Tween::LocalRotate(x, 720, 1); }, {1, 2, 3}, {1, 2, 0}, 720},
    };
    for (const Case& c : cases) {
        // The rows share one object, so each starts from the same reset values. The four frames
        // below last the full 1 s, so no tween is left to write into the next row.
        o->SetLocalPosition({1, 2, 3});
        o->SetLocalScale({1, 2, 0});
        o->SetLocalRotation(0);
        c.start(o);
        Frames(4, 0.25f);
        EXPECT_EQ(o->LocalPosition(), c.localPosition) << c.name;
        EXPECT_EQ(o->LocalScale(), c.localScale) << c.name;
        EXPECT_EQ(o->LocalRotation(), c.localRotation) << c.name;
    }
}

TEST_F(TweenTest, RotationIsLiteralDegrees) {
    Object* parent = Make("parent");
    parent->SetLocalRotation(90);
    Object* o = world.CreateObject("child", parent);
    Tween::Rotate(o, 720, 1).SetEase(Ease::Linear); // world degrees, two turns from 90
    // (90 + 720) / 2 = 405. The end is world 720, which under a parent turned by 90 is local 630.
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->Rotation(), 405);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->Rotation(), 720);
    EXPECT_FLOAT_EQ(o->LocalRotation(), 630);
    Tween::LocalRotate(o, -720, 1).SetEase(Ease::Linear);
    Frames(2, 0.5f);
    EXPECT_FLOAT_EQ(o->LocalRotation(), -720); // spins back the long way, not by the short angle
}

// A component with values a render widget would have.
class Gauge : public Component {
    ENGINE_COMPONENT(Gauge, Component)
public:
    float fill = 0;
    Color tint = Color::White();
    Vec2 scroll{0, 1};
};

TEST_F(TweenTest, AnyValueThroughAGetterAndSetter) {
    Gauge* g = Make()->AddComponent<Gauge>();
    Tween::To<float>(g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1.0f, 1).SetEase(Ease::Linear);
    Tween::To(g, [g] { return g->tint; }, [g](const Color& c) { g->tint = c; }, Color(0, 0, 0, 0), 1)
        .SetEase(Ease::Linear);
    // The target may be the object instead of one of its components; the getter and setter still
    // decide what is read and written.
    Tween::To(&g->GetObject(), [g] { return g->scroll; }, [g](const Vec2& v) { g->scroll = v; }, Vec2(1, 0), 1)
        .SetEase(Ease::Linear);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(g->fill, 0.25f);
    EXPECT_EQ(g->tint, Color(0.75f, 0.75f, 0.75f, 0.75f));
    EXPECT_EQ(g->scroll, Vec2(0.25f, 0.75f));
    world.Step(0.75f);
    EXPECT_FLOAT_EQ(g->fill, 1);
    EXPECT_EQ(g->tint, Color::Clear());
    EXPECT_EQ(g->scroll, Vec2(1, 0));
    // The finished tweens have left the tween system by the end of the step that finished them.
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, OvershootingEasingsAreNotClamped) {
    Gauge* g = Make()->AddComponent<Gauge>();
    Tween::To<float>(g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1.0f, 1).SetEase(Ease::OutBack);
    world.Step(0.5f);
    EXPECT_GT(g->fill, 1.0f);
}

TEST_F(TweenTest, FiftyPhysicsSizedStepsFinishAOneSecondTween) {
    // 0.02f is a little under 0.02, so the steps add up to just under 1 s
    Object* o = Make();
    bool done = false;
    Tween::MoveX(o, 1, 1).OnComplete([&] { done = true; });
    Frames(49, 0.02f);
    EXPECT_FALSE(done);
    // The fiftieth step must count as the end although the summed time is a hair short of 1, or
    // the tween would need another frame.
    world.Step(0.02f);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->Position().x, 1);
}

// Starts a tween and a wait of the same length in one routine step, on its
// first frame.
class Mover : public Component {
    ENGINE_COMPONENT(Mover, Component)
public:
    // -1 lies outside the move from 0 to 5, so it shows that the routine has not got past its
    // wait.
    float seenX = -1;
    void OnStart() override { StartRoutine(Go()); }
    Routine Go() {
        Tween::MoveX(&GetObject(), 5, 1);
        co_await Wait(1);
        seenX = GetObject().Position().x;
    }
};

TEST_F(TweenTest, ATweenMadeBeforeTheTweensPhasePlaysThatFrame) {
    Object* o = Make();
    Mover* m = o->AddComponent<Mover>();
    // Runs OnStart, which starts the routine and so makes the tween, and then the tweens, all in
    // one step.
    world.Step(1 / 60.0f);
    EXPECT_GT(o->Position().x, 0); // the frame it was made in counts
    Frames(60);
    EXPECT_FLOAT_EQ(m->seenX, 5); // so it has arrived when a wait of the same length ends
}

TEST_F(TweenTest, GameTimeScaleAppliesUnlessUnscaled) {
    Object* scaled = Make("scaled");
    Object* real = Make("real");
    Tween::MoveX(scaled, 1, 1).SetEase(Ease::Linear);
    Tween::MoveX(real, 1, 1).SetEase(Ease::Linear).SetUnscaledTime();
    // Half speed: 0.5 s of frame time is 0.25 s of game time. The unscaled tween gets the full 0.5
    // s, and goes on while a scale of 0 stops the other.
    world.SetTimeScale(0.5f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(scaled->Position().x, 0.25f);
    EXPECT_FLOAT_EQ(real->Position().x, 0.5f);
    world.SetTimeScale(0);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(scaled->Position().x, 0.25f);
    EXPECT_FLOAT_EQ(real->Position().x, 1);
}

TEST_F(TweenTest, ConcurrentTweensOnOnePropertyApplyInCreationOrder) {
    Object* o = Make();
    Tween::LocalRotate(o, 90, 1);
    Tween::LocalRotate(o, -30, 0.5f).SetEase(Ease::Linear);
    world.Step(0.5f);
    // The first tween alone would be at 67.5 here, since OutQuad at 0.5 is 0.75. Once the second
    // has ended, the first writes alone and reaches 90.
    EXPECT_FLOAT_EQ(o->LocalRotation(), -30); // the later one writes last
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->LocalRotation(), 90);
}

TEST_F(TweenTest, ZeroOrNegativeDurationJumpsToTheEndOnTheFirstFrame) {
    Object* o = Make();
    int completes = 0;
    Tween::MoveY(o, 3, 0).OnComplete([&] { ++completes; });
    Tween::MoveX(o, 2, -1).OnComplete([&] { ++completes; });
    EXPECT_EQ(o->Position(), Vec3(0, 0, 0));
    world.Step(1 / 60.0f);
    EXPECT_EQ(o->Position(), Vec3(2, 3, 0));
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, MissingOrTemplateTargetsStartNothing) {
    LogCapture log;
    TweenHandle none = Tween::Move(nullptr, {1, 1}, 1);
    // Built directly instead of through world.CreateObject, so this world does not hold it.
    Object loose("template");
    TweenHandle outside = Tween::Move(&loose, {1, 1}, 1);
    Gauge* noGauge = nullptr;
    TweenHandle noComponent = Tween::To<float>(noGauge, [] { return 0.0f; }, [](float) {}, 1.0f, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(outside.IsActive());
    EXPECT_FALSE(noComponent.IsActive());
    none.SetEase(Ease::Linear).OnComplete([] {}).Kill(); // harmless
    // One warning for each refused start; the setters and Kill called on the inactive handle add
    // none.
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("Move tween was not started"));
    world.Step(1);
    EXPECT_EQ(loose.Position(), Vec3(0, 0, 0));
}

} // namespace

// These definitions stand outside the unnamed namespace but still find the classes, because its
// members are visible in the enclosing scope. Each ENGINE_COMPONENT class here has its define line
// and its Describe.
ENGINE_DEFINE_COMPONENT(Gauge)
void Gauge::Describe(engine::TypeBuilder<Gauge>&) {}
ENGINE_DEFINE_COMPONENT(Mover)
void Mover::Describe(engine::TypeBuilder<Mover>&) {}
