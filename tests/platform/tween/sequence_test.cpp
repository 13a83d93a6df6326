// Sequences: placing (append, join, insert, interval, callbacks), start
// values read when each tween is reached, loops, and control.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/tween/tween_fixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// Plays timelines made of tweens, pauses and callbacks, and checks property values, the order of
// callbacks and which sequences stay active. Note makes a callback that appends a word to the
// fixture's log, so one vector records tween, timeline and sequence events in the order they ran.
// Placement has to be finished before the first step, because a sequence that has started refuses
// Append. Later steps move the playhead, and handles or Tween calls by target act on the sequence
// as a whole.
class SequenceTest : public TweenTest {
protected:
    std::vector<std::string> log;
    std::function<void()> Note(std::string s) {
        return [this, s] { log.push_back(s); };
    }
};

TEST_F(SequenceTest, PlacesTweensAndCallbacksOnOneTimeline) {
    Object* o = Make();
    // Append and AppendInterval build the length: MoveX from 0 to 1, the pause to 1.5, MoveY to 2.
    // Join starts with MoveX at 0, and the two inserts take given times inside that span, so the
    // length stays 2.
    Sequence s = Sequence::Create();
    s.AppendCallback(Note("begin"))
        .Append(Tween::MoveX(o, 2, 1).SetEase(Ease::Linear).OnComplete(Note("moved")))
        .Join(Tween::LocalRotate(o, 90, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after pause"))
        .Append(Tween::MoveY(o, 1, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, Tween::ScaleX(o, 3, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.75f, Note("at 0.75"))
        .OnStart(Note("start"))
        .OnComplete(Note("done"));
    EXPECT_DOUBLE_EQ(s.Duration(), 2.0);

    world.Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "begin"}));
    EXPECT_FLOAT_EQ(o->Position().x, 0.5f);
    EXPECT_FLOAT_EQ(o->LocalRotation(), 45);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 1); // inserted at 0.25: just reached
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(o->LocalRotation(), 90);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 3);
    world.Step(0.5f);
    // Order follows time on the timeline, not the order of the calls: the callback at 0.75 was
    // added last but runs before the move ends at 1.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "begin", "at 0.75", "moved"}));
    world.Step(0.5f); // the pause
    EXPECT_FLOAT_EQ(o->Position().y, 0);
    EXPECT_EQ(log.back(), "after pause");
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(o->Position().y, 0.5f);
    world.Step(0.25f);
    EXPECT_EQ(o->Position(), Vec3(2, 1, 0));
    EXPECT_EQ(log.back(), "done");
    EXPECT_EQ(log.size(), 6u);
    EXPECT_FALSE(s.IsActive());
    Frames(4, 0.5f);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(SequenceTest, EachTweenReadsItsStartWhenTheSequenceReachesIt) {
    Object* o = Make();
    Sequence::Create()
        .Append(Tween::Move(o, {4, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(Tween::Move(o, {4, 4, 0}, 1).SetEase(Ease::Linear))
        .Append(Tween::MoveX(o, -1, 1).SetRelative().SetEase(Ease::Linear));
    // Had the second move read its start on creation, it would run from the origin and stand at
    // (2, 2) here.
    world.Step(1.5f);
    EXPECT_EQ(o->Position(), Vec3(4, 2, 0)); // the second starts at the first's end
    world.Step(1.5f);
    EXPECT_EQ(o->Position(), Vec3(3, 4, 0));
}

TEST_F(SequenceTest, ALargeFrameRunsEverythingItPassesInOrder) {
    Object* o = Make();
    Sequence::Create()
        .Append(Tween::MoveX(o, 1, 0.1f).OnComplete(Note("a")))
        .AppendCallback(Note("b"))
        .Append(Tween::MoveX(o, 5, 0.1f).OnStart(Note("c start")).OnComplete(Note("c")))
        .AppendCallback(Note("d"))
        .OnComplete(Note("end"));
    // The whole timeline is only 0.2 s, so one frame has to start and end both moves. "a" and "b"
    // share the time 0.1 and run in the order they were placed.
    world.Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c start", "c", "d", "end"}));
    EXPECT_EQ(o->Position().x, 5);
}

TEST_F(SequenceTest, RestartLoopsPutTweensBackAndRunCallbacksEachLoop) {
    Object* o = Make();
    Sequence s = Sequence::Create();
    s.Append(Tween::MoveX(o, 1, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::ScaleY(o, 2, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Note("lap"))
        .SetLoops(3)
        .OnStepComplete(Note("step"));
    world.Step(1.25f); // a quarter into the second loop
    EXPECT_FLOAT_EQ(o->Position().x, 0.5f);
    EXPECT_FLOAT_EQ(o->LocalScale().y, 1); // back at its start for the new loop
    EXPECT_EQ(log, (std::vector<std::string>{"lap", "step"}));
    Frames(8, 0.25f);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(o->Position().x, 1);
    EXPECT_EQ(o->LocalScale().y, 2);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Object* o = Make();
    Sequence::Create()
        .AppendCallback(Note("at start"))
        .Append(Tween::MoveX(o, 2, 1).SetEase(Ease::Linear))
        .Append(Tween::MoveY(o, 2, 1).SetEase(Ease::Linear))
        .InsertCallback(1.5f, Note("middle"))
        .SetLoops(2, LoopType::Yoyo);
    world.Step(1.5f);
    EXPECT_EQ(o->Position(), Vec3(2, 1, 0));
    world.Step(1); // 0.5 s into the way back
    EXPECT_EQ(o->Position(), Vec3(2, 1, 0));
    world.Step(1);
    EXPECT_EQ(o->Position(), Vec3(1, 0, 0));
    world.Step(1);
    EXPECT_EQ(o->Position(), Vec3(0, 0, 0));
    // Callbacks run in both directions: the playhead meets 1.5 once going out and once coming
    // back, and reaches time 0 again at the end.
    EXPECT_EQ(log, (std::vector<std::string>{"at start", "middle", "middle", "at start"}));
}

TEST_F(SequenceTest, EndlessLoopsWithNestedYoyoTweens) {
    // a squash and hop: scale y there and back, then y there and back, a pause
    Object* o = Make();
    o->SetLocalScale(1);
    Sequence s = Sequence::Create();
    // One loop lasts 0.12 + 0.12 + 0.1 = 0.34 s, so the 5 s below pass 14 whole loops and part of
    // another.
    s.Append(Tween::ScaleY(o, 1.06f, 0.06f).SetLoops(2, LoopType::Yoyo))
        .Append(Tween::LocalMoveY(o, 0.1f, 0.06f).SetLoops(2, LoopType::Yoyo))
        .AppendInterval(0.1f)
        .SetLoops(-1);
    EXPECT_TRUE(std::isinf(s.Duration())); // endless
    float highest = 0;
    for (int i = 0; i < 300; ++i) {
        world.Step(1 / 60.0f);
        highest = std::max(highest, o->LocalPosition().y);
    }
    EXPECT_TRUE(s.IsActive());
    EXPECT_GT(highest, 0.05f);
    // Ends the current loop; both nested yoyos have two loops, out and back, so they rest on their
    // start values.
    s.Complete();
    EXPECT_FLOAT_EQ(o->LocalScale().y, 1);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 0);
}

TEST_F(SequenceTest, KillCompleteAndRewindByATargetInside) {
    Object* a = Make("a");
    Object* b = Make("b");
    Sequence s = Sequence::Create();
    s.Append(Tween::MoveX(a, 1, 1).OnComplete(Note("a moved")))
        .Append(Tween::MoveX(b, 1, 1).OnComplete(Note("b moved")))
        .OnComplete(Note("done"));
    world.Step(0.5f);
    EXPECT_TRUE(Tween::IsTweening(b)); // reached through the sequence holding it
    // b's move has not been reached, yet completing by b carries the whole sequence to its end, so
    // a arrives first. The result counts the sequence once.
    EXPECT_EQ(Tween::Complete(b), 1);
    EXPECT_EQ(a->Position().x, 1);
    EXPECT_EQ(b->Position().x, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a moved", "b moved", "done"}));

    log.clear();
    Sequence r = Sequence::Create();
    r.Append(Tween::MoveX(a, 3, 1)).Append(Tween::MoveX(b, 3, 1)).AppendCallback(Note("late")).OnComplete(Note("done"));
    world.Step(1.5f);
    EXPECT_EQ(Tween::Rewind(a), 1);
    EXPECT_EQ(a->Position().x, 1);
    EXPECT_EQ(b->Position().x, 1);
    // As long as the whole timeline of r, so a rewound sequence that played on would log "late"
    // and "done".
    Frames(4, 0.5f);
    EXPECT_TRUE(log.empty());

    Sequence k = Sequence::Create();
    k.Append(Tween::MoveX(a, 0, 1)).OnComplete(Note("done"));
    world.Step(0.5f);
    // Killing leaves out the completion callback. The result of 1 is k alone; the rewound r no
    // longer counts as a tween on a.
    EXPECT_EQ(Tween::Kill(a), 1);
    Frames(4, 0.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(k.IsActive());
}

TEST_F(SequenceTest, ASequenceTiedToATargetOrHoldingOneDiesWithIt) {
    Object* owner = Make("owner");
    Object* mover = Make("mover");
    Sequence tied = Sequence::Create();
    tied.AppendInterval(1).AppendCallback(Note("tied")).SetTarget(owner);
    Sequence holding = Sequence::Create();
    // Nothing ties this one to an object by SetTarget; it ends because mover is destroyed at 0.25
    // s, half way through its move.
    holding.Append(Tween::MoveX(mover, 1, 0.5f)).AppendInterval(0.5f).AppendCallback(Note("holding"));
    EXPECT_EQ(Tween::Kill(owner), 1); // the tie makes it reachable by target
    EXPECT_FALSE(tied.IsActive());
    EXPECT_EQ(Tween::Kill(owner), 0);

    Sequence tied2 = Sequence::Create();
    tied2.AppendInterval(1).AppendCallback(Note("tied2")).SetTarget(owner);
    world.Step(0.25f);
    world.Destroy(owner);
    world.Destroy(mover);
    Frames(8, 0.25f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(holding.IsActive());
    EXPECT_FALSE(tied2.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreControlledThroughTheirSequence) {
    Object* o = Make();
    TweenHandle inner = Tween::MoveX(o, 1, 1);
    Sequence s = Sequence::Create();
    s.Append(inner);
    LogCapture capture;
    inner.Kill();
    EXPECT_TRUE(capture.Contains("inside a sequence"));
    // The refused Kill leaves inner active over this frame; it ends with its sequence below.
    world.Step(0.5f);
    EXPECT_TRUE(inner.IsActive());
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, BadPlacementsAreRefusedWithALogLine) {
    Object* o = Make();
    LogCapture capture;
    TweenHandle playing = Tween::MoveX(o, 1, 1);
    world.Step(0.25f);
    Sequence s = Sequence::Create();
    s.Append(playing);                             // already playing: stays on its own
    s.Append(Tween::Move(nullptr, {1, 1}, 1));      // never started
    TweenHandle inOne = Tween::MoveY(o, 1, 1);
    Sequence::Create().Append(inOne);
    s.Append(inOne);                               // already in a sequence
    s.Append(Tween::ScaleX(o, 2, 0.5f).SetLoops(-1)); // endless: plays once inside
    // Of the four appends only the last is placed, and it counts as one pass of 0.5 s.
    EXPECT_DOUBLE_EQ(s.Duration(), 0.5);
    world.Step(0.25f);
    s.Append(Tween::ScaleY(o, 2, 1));               // the sequence has started
    EXPECT_TRUE(capture.Contains("already playing, finished or in a sequence"));
    EXPECT_TRUE(capture.Contains("the tween is gone"));
    EXPECT_TRUE(capture.Contains("plays once inside a sequence"));
    EXPECT_TRUE(capture.Contains("Append ignored: the sequence is already playing"));
    Frames(4, 0.25f);
    EXPECT_EQ(o->Position().x, 1); // the refused one still ran by itself
    EXPECT_EQ(o->LocalScale().x, 2);
}

TEST_F(SequenceTest, SequencesNestAndCallbacksRunOnceEach) {
    Object* o = Make();
    Sequence inner = Sequence::Create();
    inner.Append(Tween::MoveX(o, 1, 0.5f)).AppendCallback(Note("inner end"));
    Sequence outer = Sequence::Create();
    outer.AppendCallback(Note("outer start")).Append(inner).Append(Tween::MoveY(o, 1, 0.5f)).OnComplete(Note("outer end"));
    // Frames end exactly on 0.5 s, where inner's callback sits, so it is met at the end of one
    // frame and the start of the next and must still run once.
    Frames(8, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner end", "outer end"}));
    EXPECT_EQ(o->Position(), Vec3(1, 1, 0));
}

TEST_F(SequenceTest, ACallbackThatCompletesOrRewindsItsSequenceRunsNothingTwice) {
    Object* o = Make();
    Sequence s = Sequence::Create();
    s.InsertCallback(0.5f, Note("a"))
        .InsertCallback(0.6f, [this, &s] { log.push_back("b"); s.Complete(); })
        .InsertCallback(0.8f, Note("c"))
        .Insert(0, Tween::MoveX(o, 1, 1).OnComplete(Note("moved")))
        .OnComplete(Note("done"));
    world.Step(0.4f);
    // This frame runs from 0.4 to 0.7. The callback at 0.6 calls Complete from inside it, which
    // runs c, moved and done; the frame must not run them again when it resumes.
    world.Step(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "moved", "done"}));
    EXPECT_EQ(o->Position().x, 1);

    log.clear();
    Sequence r = Sequence::Create();
    r.Append(Tween::MoveX(o, 3, 1).SetEase(Ease::Linear))
        .AppendCallback([this, &r] { log.push_back("rewind"); r.Rewind(); })
        .AppendCallback(Note("never"))
        .SetLoops(3);
    // Long enough for two loops and a half, but the Rewind at 1 s ends playback: the callback
    // placed after it at the same time is skipped and x returns to 1, its value when r began.
    world.Step(2.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"rewind"}));
    EXPECT_EQ(o->Position().x, 1);
}

TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstFrame) {
    Sequence s = Sequence::Create();
    s.OnComplete(Note("done"));
    // With a length of 0 the sequence completes on the first step and not at Create, so a callback
    // set after creation still runs.
    world.Step(1 / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(s.IsActive());
}

} // namespace
