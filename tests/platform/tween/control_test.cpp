// Kill, complete and rewind, by handle and by target; callbacks exactly
// once; tweens on hidden and on destroyed targets.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/type_builder.h"
#include "tests/platform/tween/tween_fixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// Counts every callback of one tween.
struct Calls {
    int start = 0, update = 0, step = 0, complete = 0;
    // The callbacks keep a pointer to this object, so it must stay in place for as long as the
    // tween can still call them.
    TweenHandle& Watch(TweenHandle& h) {
        return h.OnStart([this] { ++start; }).OnUpdate([this] { ++update; })
            .OnStepComplete([this] { ++step; }).OnComplete([this] { ++complete; });
    }
};

TEST_F(TweenTest, CallbacksRunExactlyOnceEachAtTheirMoment) {
    Object* o = Make();
    Calls c;
    // The first step uses up the delay exactly and starts nothing. After it the 0.5 seconds take
    // four steps of 0.125, hence four updates; the remaining frames find the tween finished.
    TweenHandle h = Tween::MoveX(o, 1, 0.5f).SetDelay(0.25f);
    c.Watch(h);
    world.Step(0.25f);
    EXPECT_EQ(c.start, 0); // still in the delay
    world.Step(0.125f);
    EXPECT_EQ(c.start, 1);
    EXPECT_EQ(c.update, 1);
    Frames(10, 0.125f);
    EXPECT_EQ(c.start, 1);
    EXPECT_EQ(c.update, 4);
    EXPECT_EQ(c.step, 1);
    EXPECT_EQ(c.complete, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallbacks) {
    Object* o = Make();
    Calls c;
    // Linear, so that half the time is half the way and the 0.5 below shows where the kill stopped
    // it.
    TweenHandle h = Tween::MoveX(o, 1, 1).SetEase(Ease::Linear);
    c.Watch(h);
    world.Step(0.5f);
    h.Kill();
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->Position().x, 0.5f);
    EXPECT_EQ(c.complete, 0);
    EXPECT_FALSE(h.IsActive());
    h.Kill();     // again: nothing
    h.Complete(); // after a kill: nothing
    EXPECT_EQ(c.complete, 0);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsWhatItPasses) {
    Object* o = Make();
    Calls c;
    TweenHandle h = Tween::MoveX(o, 1, 1).SetDelay(2).SetLoops(2);
    c.Watch(h);
    world.Step(0.5f); // still waiting
    // Called during the delay, it still has to report all that it skips: one start, the end of
    // both loops and one completion.
    h.Complete();
    EXPECT_EQ(o->Position().x, 1);
    EXPECT_EQ(c.start, 1);
    EXPECT_EQ(c.step, 2);
    EXPECT_EQ(c.complete, 1);
    h.Complete();
    world.Step(1);
    EXPECT_EQ(c.complete, 1);
}

TEST_F(TweenTest, RewindRestoresTheStartAndDropsPendingCallbacks) {
    Object* o = Make("o", {1, 0});
    Calls c;
    TweenHandle h = Tween::MoveX(o, 5, 1).SetLoops(3, LoopType::Incremental);
    c.Watch(h);
    // Six steps of 0.25 make 1.5 seconds, past the end of the first loop; this accounts for the
    // single step callback counted below.
    Frames(6, 0.25f); // into the second loop
    h.Rewind();
    // Rewind returns to the start of the first loop, not to that of the loop it was in.
    EXPECT_EQ(o->Position().x, 1);
    EXPECT_FALSE(h.IsActive());
    Frames(20, 0.25f);
    EXPECT_EQ(o->Position().x, 1);
    EXPECT_EQ(c.complete, 0);
    EXPECT_EQ(c.step, 1);

    // a from tween rewinds to its from value, even before it started
    Object* f = Make("f", {2, 0});
    // From makes -3 the value the tween starts at, although the object stands at 2. Half a second
    // in, the delay of 1 is still running.
    TweenHandle from = Tween::MoveX(f, -3, 1).From().SetDelay(1);
    world.Step(0.5f);
    from.Rewind();
    // Long enough for the delay and most of the movement, so an unchanged x shows that the rewound
    // tween no longer runs.
    world.Step(2);
    EXPECT_EQ(f->Position().x, -3);
}

// A component with a float to tween.
class Dial : public Component {
    ENGINE_COMPONENT(Dial, Component)
public:
    float value = 0;
};

TweenHandle TurnDial(Dial* d, float to, float duration) {
    // The component is the target, so Kill and IsTweening can find the tween by it. Both lambdas
    // hold the bare pointer and may only be called while the component lives.
    return Tween::To<float>(d, [d] { return d->value; }, [d](float v) { d->value = v; }, to, duration);
}

TEST_F(TweenTest, KillByTargetCompletingOrNot) {
    Object* o = Make();
    Object* other = Make("other");
    Dial* dial = o->AddComponent<Dial>();
    int completes = 0;
    Tween::MoveX(o, 1, 1).OnComplete([&] { ++completes; });
    TurnDial(dial, 1, 1).OnComplete([&] { ++completes; });
    TweenHandle untouched = Tween::MoveX(other, 1, 1);
    world.Step(0.5f);

    EXPECT_TRUE(Tween::IsTweening(o));
    EXPECT_TRUE(Tween::IsTweening(dial));
    EXPECT_EQ(Tween::Kill(dial), 1); // a component reaches only its own
    EXPECT_TRUE(Tween::IsTweening(o));
    EXPECT_FALSE(Tween::IsTweening(dial));
    // The dial's tween is already gone, so only the move is counted. The true completes it first,
    // which puts x at 1 and runs its callback, while the killed dial stopped partway and called
    // nothing.
    EXPECT_EQ(Tween::Kill(o, true), 1);
    EXPECT_EQ(o->Position().x, 1);
    EXPECT_LT(dial->value, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(untouched.IsActive());

    // Two new tweens, one on the component and one on its object, so that a call on the object has
    // to find both.
    TurnDial(dial, 5, 1);
    Tween::LocalRotate(o, 90, 1);
    world.Step(0.25f);
    EXPECT_EQ(Tween::Complete(o), 2); // the object reaches its components' tweens too
    EXPECT_EQ(dial->value, 5);
    EXPECT_EQ(o->LocalRotation(), 90);
    EXPECT_EQ(Tween::Kill(o), 0);
}

TEST_F(TweenTest, RewindByTargetPutsBackTheOldestStart) {
    Object* o = Make("o", {0, 0});
    // The two moves overlap on x: the second takes its start from a place the first had already
    // left 0 for. Putting back the second's start last would leave x there, so the oldest start
    // must win.
    Tween::MoveX(o, 4, 2);
    world.Step(0.5f);
    Tween::MoveX(o, -4, 1); // starts from where the first has got to
    world.Step(0.5f);
    int late = 0;
    Tween::MoveY(o, 1, 1).SetDelay(3).OnComplete([&] { ++late; });
    // The third tween is still in its delay and counts all the same.
    EXPECT_EQ(Tween::Rewind(o), 3);
    EXPECT_EQ(o->Position(), Vec3(0, 0, 0));
    // Five seconds outlast the delay of 3 and the movement after it, so late would be 1 if the
    // waiting tween had survived.
    Frames(10, 0.5f);
    EXPECT_EQ(o->Position(), Vec3(0, 0, 0));
    EXPECT_EQ(late, 0);
}

TEST_F(TweenTest, TweensKeepRunningWhileTheTargetIsHidden) {
    Object* parent = Make("parent");
    Object* o = world.CreateObject("child", parent);
    int completes = 0;
    Tween::LocalMoveX(o, 2, 1).OnComplete([&] { ++completes; });
    // Hiding the parent also hides the child. Four steps of 0.25 then cover the whole second of
    // the tween.
    parent->SetActive(false);
    Frames(4, 0.25f);
    EXPECT_EQ(o->LocalPosition().x, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ATweenOnADestroyedTargetDiesSilently) {
    Object* o = Make();
    Dial* dial = Make("d")->AddComponent<Dial>();
    Object* child = world.CreateObject("child", o);
    Calls c;
    TweenHandle h = Tween::MoveX(o, 1, 1);
    c.Watch(h);
    TweenHandle onChild = Tween::ScaleX(child, 3, 1).OnComplete([&] { ++c.complete; });
    TweenHandle onDial = TurnDial(dial, 1, 1).OnComplete([&] { ++c.complete; });
    world.Step(0.25f);
    // Kept before the destruction, so that the check after the next step can tell whether another
    // update slipped in.
    const int updates = c.update;

    // Taken while the object is alive; the bare pointer must not be used once the object is
    // destroyed, whereas the handle then gives null.
    Handle<Object> gone(o);
    world.Destroy(o); // the child goes with it
    world.Destroy(dial);
    world.Step(0.25f); // destruction takes effect at the end of this frame
    EXPECT_EQ(c.update, updates) << "no update once the object is queued for destruction";
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(onChild.IsActive());
    // Two more seconds, longer than each of the three tweens, so a completion that was still to
    // come would show up.
    Frames(8, 0.25f);
    EXPECT_EQ(c.complete, 0);
    EXPECT_FALSE(onDial.IsActive());
    EXPECT_EQ(Running(), 0u);
    h.Complete(); // a dead handle does nothing
    EXPECT_EQ(Tween::Kill(gone.Get()), 0); // a handle to the gone object gives null: nothing to do
}

TEST_F(TweenTest, ClosingTheScenesOfItsTargetEndsATween) {
    Scene& game = world.CreateScene("game");
    Object* o = world.CreateObject("in game"); // the active scene is "game"
    ASSERT_EQ(o->GetScene(), &game);
    int completes = 0;
    TweenHandle h = Tween::MoveX(o, 1, 1).OnComplete([&] { ++completes; });
    // This sequence moves nothing and holds only an interval and a callback. SetTarget alone ties
    // it to the object, and so to the scene.
    Sequence s = Sequence::Create();
    s.AppendInterval(1).AppendCallback([&] { ++completes; }).SetTarget(o);
    world.Step(0.25f);
    world.UnloadScene(&game);
    Frames(8, 0.25f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    Object* o = Make();
    Object* p = Make("p");
    int after = 0;
    // Both tweens end in the same step, so the second callback is reached only if the exception of
    // the first is caught inside the frame.
    Tween::MoveX(o, 1, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    Tween::MoveX(p, 1, 0.25f).OnComplete([&] { ++after; });
    LogCapture log;
    world.Step(0.25f);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartKillAndCompleteTweens) {
    Object* o = Make();
    Object* p = Make("p");
    std::vector<std::string> order;
    // Ten seconds long, so within this test only the Complete call in the other callback can
    // finish it.
    TweenHandle other = Tween::MoveY(p, 1, 10).OnComplete([&] { order.push_back("other done"); });
    Tween::MoveX(o, 1, 0.5f).OnComplete([&] {
        order.push_back("first done");
        other.Complete();
        Tween::MoveX(o, 0, 0.5f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("second done"); });
    });
    // Declared before the tween is made because the callback refers to the variable, which then
    // holds the handle by the time the update runs and kills its own tween.
    TweenHandle self;
    self = Tween::ScaleX(o, 2, 1).OnUpdate([&] { self.Kill(); });
    world.Step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "other done"}));
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(p->Position().y, 1);
    EXPECT_EQ(o->Position().x, 1); // the tween made in a callback waits for the next frame
    world.Step(0.25f);
    // Half of the 0.5 seconds on a linear way from 1 back to 0.
    EXPECT_FLOAT_EQ(o->Position().x, 0.5f);
    world.Step(0.25f);
    EXPECT_EQ(order.back(), "second done");
}

TEST_F(TweenTest, ASecondWorldKeepsItsOwnTweens) {
    World other;
    other.CreateScene("other");
    Object* there = other.CreateObject("there");
    Object* here = Make();
    Tween::MoveX(there, 1, 1).SetEase(Ease::Linear);
    Tween::MoveX(here, 1, 1).SetEase(Ease::Linear);
    // The tweens were made with two worlds alive. Stepping one must move only its own object, so
    // the other still stands at 0 until its own step.
    world.MakeCurrent();
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(here->Position().x, 0.5f);
    EXPECT_EQ(there->Position().x, 0);
    other.Step(1);
    EXPECT_EQ(there->Position().x, 1);
    // Makes the fixture's world current again before the local one is destroyed at the end of the
    // scope.
    world.MakeCurrent();
}

} // namespace

ENGINE_DEFINE_COMPONENT(Dial)
void Dial::Describe(engine::TypeBuilder<Dial>&) {}
