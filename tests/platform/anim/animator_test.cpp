// The animation state machine on the virtual clock: transitions on bools,
// triggers and exit times, restart on re-enable, events exactly once at
// their time, what each kind of track sets, and names that do not exist.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_image.h"
#include "tests/platform/anim/anim_fixture.h"

using namespace engine;
using animtest::AnimTest;
using animtest::EventRecorder;
using animtest::kFrame;

namespace {

// Parses a document written in the test. A problem in it fails the calling test with the first
// message, but the controller is still returned. EXPECT is used because an ASSERT cannot return
// from a function that gives back a value.
ControllerRef Controller(const std::string& text) {
    AnimProblems problems;
    ControllerRef c = AnimatorController::ReadText(text, problems);
    EXPECT_TRUE(problems.Empty()) << (problems.Empty() ? "" : problems.List().front());
    return c;
}

// A lid that opens on "Open" and shakes on "Shake", then closes again.
const char* kLid = R"({
  "parameters": [{"name": "Open", "type": "bool"}, {"name": "Shake", "type": "trigger"}],
  "defaultState": "Closed",
  "states": [
    {"name": "Closed", "clip": {"tracks": [{"path": "Lid", "property": "rotation", "keys": [[0, 0]]}]}},
    {"name": "Open", "clip": {"tracks": [{"path": "Lid", "property": "rotation", "keys": [[0, -10], [0.5, -40]]}]}},
    {"name": "Shake", "clip": {"duration": 0.5,
       "tracks": [{"path": "Lid", "property": "rotation", "keys": [[0, 5], [0.25, -5], [0.5, 5]]}]}}
  ],
  "transitions": [
    {"from": "Closed", "to": "Open", "conditions": [{"param": "Open", "equals": true}]},
    {"from": "Open", "to": "Closed", "conditions": [{"param": "Open", "equals": false}]},
    {"from": "*", "to": "Shake", "conditions": [{"param": "Shake"}]},
    {"from": "Shake", "to": "Closed", "exitTime": 1}
  ]
})";

class AnimatorTest : public AnimTest {
protected:
    // A bin with a lid child and an animator on the bin.
    Animator* MakeLid() {
        bin = Make("Bin");
        // The child has to be called "Lid", since the tracks in kLid find it by that path below
        // the animator's object.
        lid = Make("Lid", bin);
        Animator* a = bin->AddComponent<Animator>();
        a->SetController(Controller(kLid));
        return a;
    }
    Object* bin = nullptr;
    Object* lid = nullptr;
};

TEST_F(AnimatorTest, BoolsAndTriggersChooseTheTransitions) {
    Animator* a = MakeLid();
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Closed");

    a->SetBool("Open", true);
    Frames(1); // the switch happens in the frame the bool is seen; the state starts there
    EXPECT_EQ(a->CurrentState(), "Open");
    EXPECT_FLOAT_EQ(lid->LocalRotation(), -10);
    EXPECT_FLOAT_EQ(a->StateTime(), 0);
    // Two frames bring the state to 0.25 s, halfway between the keys at 0 and 0.5 s, so the angle
    // goes from -10 to -25.
    Frames(2);
    EXPECT_FLOAT_EQ(lid->LocalRotation(), -10 - 30 * (0.25f / 0.5f));
    EXPECT_TRUE(a->GetBool("Open"));

    // "Shake" is reached from "*", so it interrupts Open. The bool stays true meanwhile, which
    // matters once Shake has ended.
    a->SetTrigger("Shake");
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Shake");
    EXPECT_FALSE(a->GetBool("Shake")) << "the transition uses the trigger up";
    EXPECT_FLOAT_EQ(lid->LocalRotation(), 5);

    // Shake leaves at its end, to Closed, then Open again since the bool still holds.
    Frames(4);
    // Four frames are 0.5 s, one full pass of Shake, so exitTime 1 is met in the fourth. Closed
    // shows for one frame although Open is still true: going from Shake through Closed to Open
    // takes two frames, not one.
    EXPECT_EQ(a->CurrentState(), "Closed");
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Open");
    a->SetBool("Open", false);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Closed");
    // Closed has a single key of 0, so entering it sets the lid straight back, with no blend from
    // the open angle.
    EXPECT_FLOAT_EQ(lid->LocalRotation(), 0);
}

TEST_F(AnimatorTest, ExitTimeCountsPassesOfTheClipToTheFrame) {
    Object* o = Make();
    Animator* a = o->AddComponent<Animator>();
    // No defaultState is given, so the first state, A, is where it starts. The exit time is
    // counted in passes of the clip: 2 passes of 0.5 s are 1 s, or 8 frames.
    a->SetController(Controller(R"({
      "states": [{"name": "A", "clip": {"duration": 0.5, "loop": true}}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "exitTime": 2}]})"));
    // Entered before the first frame: after k frames it is k/8 s in.
    Frames(7);
    EXPECT_EQ(a->CurrentState(), "A");
    // 7 frames are 0.875 s, and 0.875 / 0.5 = 1.75. The value keeps growing over the loops instead
    // of wrapping at 1, which is what lets an exit time above 1 be reached.
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 1.75f);
    // The eighth frame lands exactly on 2 passes, and reaching the exit time is enough; it need
    // not be passed.
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "B");
}

TEST_F(AnimatorTest, ExitTimeAndConditionsMustBothHold) {
    Object* o = Make();
    Animator* a = o->AddComponent<Animator>();
    a->SetController(Controller(R"({
      "parameters": [{"name": "Done", "type": "bool"}],
      "states": [{"name": "A", "clip": {"duration": 0.25}}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "exitTime": 1, "conditions": [{"param": "Done", "equals": true}]}]})"));
    // The bool is set before the first frame, so the exit time alone holds the transition back.
    // The clip of 0.25 s needs two frames.
    a->SetBool("Done", true);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "A") << "the condition holds but the clip is not over";
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "B");
}

TEST_F(AnimatorTest, NumberConditionsCompare) {
    Object* o = Make();
    Animator* a = o->AddComponent<Animator>();
    // Heat has no default and has to start at -0.5 or above, otherwise the "*" transition would
    // take Low to Hot before the Level checks below.
    a->SetController(Controller(R"({
      "parameters": [{"name": "Level", "type": "int", "default": 1}, {"name": "Heat", "type": "float"}],
      "states": [{"name": "Low"}, {"name": "High"}, {"name": "Hot"}],
      "transitions": [{"from": "Low", "to": "High", "conditions": [{"param": "Level", "greater": 2}]},
                      {"from": "*", "to": "Hot", "conditions": [{"param": "Heat", "less": -0.5}]}]})"));
    Frames(1);
    EXPECT_EQ(a->GetInteger("Level"), 1);
    // The comparison is strict: 2 is not greater than 2, so Low stays until Level is 3.
    a->SetInteger("Level", 2);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Low");
    a->SetInteger("Level", 3);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "High");
    // -1 is below -0.5. The current state is High by now, so this also shows "*" matching a state
    // other than the default.
    a->SetFloat("Heat", -1);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Hot");
}

TEST_F(AnimatorTest, AnyStateReentersItsTargetOnlyThroughATrigger) {
    Object* o = Make();
    Animator* a = o->AddComponent<Animator>();
    a->SetController(Controller(R"({
      "parameters": [{"name": "Wiggle", "type": "trigger"}, {"name": "Hold", "type": "bool"}],
      "states": [{"name": "Idle"}, {"name": "Wiggle", "clip": {"duration": 1}}, {"name": "Held", "clip": {"duration": 1}}],
      "transitions": [{"from": "*", "to": "Wiggle", "conditions": [{"param": "Wiggle"}]},
                      {"from": "*", "to": "Held", "conditions": [{"param": "Hold", "equals": true}]}]})"));
    a->SetTrigger("Wiggle");
    // The first frame takes the trigger and enters Wiggle at time 0; the other two advance it to
    // 0.25 s.
    Frames(3);
    EXPECT_EQ(a->CurrentState(), "Wiggle");
    EXPECT_FLOAT_EQ(a->StateTime(), 0.25f);
    a->SetTrigger("Wiggle");
    Frames(1);
    EXPECT_FLOAT_EQ(a->StateTime(), 0) << "a trigger restarts the state it is already in";

    a->SetBool("Hold", true);
    // One frame enters Held and three advance it, 3 * 0.125 = 0.375 s. Were the held bool to
    // re-enter its target, the time would still read 0.
    Frames(4);
    EXPECT_EQ(a->CurrentState(), "Held");
    EXPECT_FLOAT_EQ(a->StateTime(), 0.375f) << "a held bool does not restart the state every frame";
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionUsesThem) {
    Object* o = Make();
    Animator* a = o->AddComponent<Animator>();
    a->SetController(Controller(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "states": [{"name": "A", "clip": {"duration": 0.25}}, {"name": "B"}, {"name": "C"}],
      "transitions": [{"from": "A", "to": "B", "exitTime": 1}, {"from": "B", "to": "C", "conditions": [{"param": "Go"}]}]})"));
    a->SetTrigger("Go"); // nothing in A uses it
    // A lasts 0.25 s, so the second frame enters B. Go is still set then, because the transition
    // out of B that uses it has not been taken yet.
    Frames(2);
    EXPECT_TRUE(a->GetBool("Go"));
    Frames(2);
    EXPECT_EQ(a->CurrentState(), "C");
    EXPECT_FALSE(a->GetBool("Go"));
    a->SetTrigger("Go");
    // ResetTrigger withdraws a trigger before a transition has used it. GetBool reads triggers as
    // well as bools.
    a->ResetTrigger("Go");
    EXPECT_FALSE(a->GetBool("Go"));
}

TEST_F(AnimatorTest, DisablingFreezesAndEnablingRestartsTheDefaultState) {
    Animator* a = MakeLid();
    a->SetBool("Open", true);
    // One frame enters Open and two advance it to 0.25 s, so the frozen angle is about -25. That
    // differs from both Open's first key and Closed's 0, so a reset or a restart would show up
    // below.
    Frames(3);
    float frozen = lid->LocalRotation();
    ASSERT_EQ(a->CurrentState(), "Open");

    a->SetEnabled(false);
    Frames(3);
    EXPECT_FLOAT_EQ(lid->LocalRotation(), frozen) << "a disabled animator holds its pose";

    // Parameters are kept: it starts in Closed and, the bool still holding, opens in that same frame.
    a->SetEnabled(true);
    // The restart happens inside SetEnabled: state and pose are checked before another frame is
    // stepped.
    EXPECT_EQ(a->CurrentState(), "Closed");
    EXPECT_FLOAT_EQ(lid->LocalRotation(), 0);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Open");
    EXPECT_FLOAT_EQ(lid->LocalRotation(), -10);

    // Hiding and showing the object restarts it the same way.
    a->SetBool("Open", false);
    // This frame returns to Closed, so that Shake is entered with the bool off and nothing reopens
    // the lid after the restart.
    Frames(1);
    a->SetTrigger("Shake");
    // The first frame enters Shake and uses up the trigger, the second moves it on. Without that
    // progress a StateTime of 0 after showing the object would prove little.
    Frames(2);
    ASSERT_EQ(a->CurrentState(), "Shake");
    bin->SetActive(false);
    Frames(2);
    bin->SetActive(true);
    EXPECT_EQ(a->CurrentState(), "Closed");
    EXPECT_FLOAT_EQ(a->StateTime(), 0);
}

TEST_F(AnimatorTest, EventsFireOnceEachAtTheirTimeEveryLoop) {
    Object* o = Make();
    auto* rec = o->AddComponent<EventRecorder>();
    Animator* a = o->AddComponent<Animator>();
    a->SetController(Controller(R"({"states": [{"name": "Loop", "clip": {"duration": 1, "loop": true,
      "events": [{"time": 0, "op": "Step"}, {"time": 0.5, "op": "Ping", "arg": 7}]}}]})"));
    // The state started before the first frame, so clip time is world time;
    // its events at 0 wait for the first frame.
    Frames(20);
    // 20 frames are 2.5 s: Step is due at 0, 1 and 2 s, Ping at 0.5, 1.5 and 2.5 s. The last Ping
    // falls exactly on the end of the last frame, so an event on that edge belongs to the frame
    // that reaches it.
    ASSERT_EQ(rec->Count("Step"), 3);
    ASSERT_EQ(rec->Count("Ping"), 3);
    std::vector<double> steps, pings;
    for (auto& c : rec->calls) (c.operation == "Step" ? steps : pings).push_back(c.time);
    // The first Step is due at 0 but is recorded at 0.125, the time of the first frame. The frame
    // times are exact in binary, so the doubles can be compared with ==.
    EXPECT_EQ(steps, (std::vector<double>{kFrame, 1, 2}));
    EXPECT_EQ(pings, (std::vector<double>{0.5, 1.5, 2.5}));
    // The calls are in firing order, Step and then Ping, so index 1 is the first Ping.
    EXPECT_EQ(OpArgInt(rec->calls[1].arg), 7);

    // One long frame passes each event it crosses once, in order.
    rec->calls.clear();
    // The frame runs from 2.5 to 4.5 s and crosses 3, 3.5, 4 and 4.5. The Ping at 2.5 has already
    // fired and must not come again.
    world.Step(2.0f);
    std::string order;
    for (auto& c : rec->calls) order += c.operation + " ";
    EXPECT_EQ(order, "Step Ping Step Ping ");
}

TEST_F(AnimatorTest, AnEventNobodyTakesIsLoggedOnce) {
    LogCapture log;
    Object* o = Make("Quiet");
    Animator* a = o->AddComponent<Animator>();
    a->SetController(Controller(R"({"states": [{"name": "S", "clip": {"duration": 0.25, "loop": true,
      "events": [{"time": 0.125, "op": "Nobody"}]}}]})"));
    // 1.25 s hold five loops of 0.25 s, so the event comes up five times while one line is
    // expected.
    Frames(10);
    int lines = 0;
    for (auto& l : log.Lines()) lines += l.text.find("Nobody") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Plays another state from inside an animation event.
class Redirect : public Component {
    ENGINE_COMPONENT(Redirect, Component)
public:
    int seen = 0;
};
ENGINE_DEFINE_COMPONENT(Redirect)
void Redirect::Describe(TypeBuilder<Redirect>& t) {
    // Play is called here while the animator is still handing out the events of its current clip.
    // The animator has to be on the same object, as the pointer is used without a check.
    t.Operation("Jump", [](Redirect& r) {
        ++r.seen;
        r.GetObject().GetComponent<Animator>()->Play("Other");
    });
}

TEST_F(AnimatorTest, AnEventThatSwitchesStatesEndsTheOldStatesFrame) {
    Object* o = Make();
    auto* rec = o->AddComponent<EventRecorder>();
    auto* r = o->AddComponent<Redirect>();
    Animator* a = o->AddComponent<Animator>();
    a->SetController(Controller(R"({"states": [
      {"name": "First", "clip": {"duration": 1, "events": [{"time": 0.25, "op": "Jump"}, {"time": 0.5, "op": "Step"}]}},
      {"name": "Other", "clip": {"duration": 1, "events": [{"time": 0, "op": "Ping", "arg": 1}]}}]})"));
    Frames(1);
    // First is at 0.125 s and this frame would take it to 1.125 s. Jump at 0.25 comes first and
    // switches states, so the Step at 0.5 must be dropped although the frame spans it.
    world.Step(1.0f); // crosses both events of First, but Jump leaves it
    EXPECT_EQ(r->seen, 1);
    EXPECT_EQ(rec->Count("Step"), 0);
    EXPECT_EQ(a->CurrentState(), "Other");
    // Other's event at 0 is counted only after one more frame, so the test does not fix which
    // frame fires it, just that it fires once and is not repeated.
    Frames(1);
    EXPECT_EQ(rec->Count("Ping"), 1);
}

TEST_F(AnimatorTest, TracksSetTheirPropertiesOnTheObjectAndBelow) {
    Object* o = Make("Item");
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Emoji("🍎");
    Object* glow = Make("Glow", o);
    Object* bar = Make("Bar", o);
    auto* img = bar->AddComponent<UiImage>();
    // The child starts hidden, so its track has to find an inactive object by path.
    glow->SetActive(false);
    Animator* a = o->AddComponent<Animator>();
    // Scale keys mix a single number for both axes with a pair, and sprite keys mix a bare emoji
    // with an object that also gives a size.
    a->SetController(Controller(R"({"states": [{"name": "S", "clip": {"duration": 1, "tracks": [
      {"property": "position", "keys": [[0, [0, 0]], [1, [2, 4]]]},
      {"property": "scale", "keys": [[0, 1], [1, [3, 2]]]},
      {"property": "alpha", "keys": [[0, 0], [1, 1]]},
      {"property": "sprite", "keys": [[0, "🍎"], [0.5, {"emoji": "🍏", "size": 2}]]},
      {"path": "Glow", "property": "active", "keys": [[0, false], [0.5, true]]},
      {"path": "Bar", "property": "fill", "keys": [[0, 0], [1, 1]]},
      {"path": "Bar", "property": "color", "keys": [[0, "#FF0000"], [1, "#0000FF"]]}
    ]}}]})"));
    Frames(2); // 0.25 s
    // A quarter of the way: position is (2, 4) * 0.25 = (0.5, 1), and scale goes from (1, 1)
    // towards (3, 2) and reads (1.5, 1.25).
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(o->LocalScale().y, 1.25f);
    EXPECT_FLOAT_EQ(sr->color.a, 0.25f);
    // Sprite and active do not blend; each holds its last key until the next one is reached at 0.5
    // s.
    EXPECT_EQ(sr->sprite.glyph, "🍎");
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
    // The colour goes from red to blue, so red has dropped from 1 to 0.75.
    EXPECT_FLOAT_EQ(img->color.r, 0.75f);
    Frames(2); // 0.5 s
    // The time is exactly that of the second key, and a stepped key takes effect in the frame that
    // reaches it.
    EXPECT_EQ(sr->sprite.glyph, "🍏");
    EXPECT_FLOAT_EQ(sr->sprite.size.x, 2);
    EXPECT_TRUE(glow->ActiveSelf());
}

TEST_F(AnimatorTest, RelativeTracksMoveAroundWhereTheObjectRestsAndHandItBack) {
    Object* o = Make();
    // x and z have values of their own, so a "position.y" track that touched the other axes would
    // be noticed.
    o->SetLocalPosition({3, 1, 5});
    o->SetLocalScale(2);
    Animator* a = o->AddComponent<Animator>();
    a->SetController(Controller(R"({"states": [{"name": "Bob", "clip": {"duration": 1, "loop": true, "tracks": [
      {"property": "position.y", "relative": true, "keys": [[0, 0], [1, 1]]},
      {"property": "scale", "relative": true, "keys": [[0, 1], [1, 2]]}]}}]})"));
    // At 0.5 s both tracks are halfway. A relative position is added, 1 + 0.5 = 1.5, while a
    // relative scale multiplies, 2 * 1.5 = 3.
    Frames(4);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 1.5f);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 3);
    EXPECT_FLOAT_EQ(o->LocalPosition().z, 5);
    EXPECT_FLOAT_EQ(o->LocalScale().x, 3);

    // Absolute tracks keep their pose when the animator is disabled; relative ones put back the
    // resting value, so that the next start does not build on an offset already applied.
    a->SetEnabled(false);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 1) << "a relative track hands its property back";
    EXPECT_FLOAT_EQ(o->LocalScale().x, 2);

    o->SetLocalPosition({10, 10, 0}); // dragged elsewhere meanwhile
    a->SetEnabled(true);
    Frames(4);
    // The resting place is taken anew on enabling: 10 + 0.5. With the old one it would be 1.5.
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 10.5f);
    EXPECT_FLOAT_EQ(o->LocalPosition().x, 10);
}

TEST_F(AnimatorTest, SpeedScalesTheClipAndZeroHoldsIt) {
    Object* o = Make();
    Animator* a = o->AddComponent<Animator>();
    a->SetController(Controller(R"({"states": [{"name": "S", "speed": 2, "clip": {"duration": 4}}]})"));
    Frames(2);
    // The state's speed applies: 2 frames * 0.125 s * 2 = 0.5 s.
    EXPECT_FLOAT_EQ(a->StateTime(), 0.5f);
    a->speed = 0.5f;
    Frames(2);
    // The animator's speed multiplies the state's: 0.25 s * 2 * 0.5 adds 0.25 s. What was played
    // before is not rescaled.
    EXPECT_FLOAT_EQ(a->StateTime(), 0.75f);
    a->speed = 0;
    Frames(2);
    EXPECT_FLOAT_EQ(a->StateTime(), 0.75f);
    a->speed = -3; // reads as 0
    Frames(2);
    EXPECT_FLOAT_EQ(a->StateTime(), 0.75f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtItsStart) {
    Animator* a = MakeLid();
    Frames(1);
    a->Play("Shake");
    // No frame passes between Play and these checks, so the jump and its first pose happen inside
    // the call, without the trigger being set.
    EXPECT_EQ(a->CurrentState(), "Shake");
    EXPECT_FLOAT_EQ(lid->LocalRotation(), 5) << "its first pose shows at once";
    // 0.25 s is exactly the time of Shake's middle key, -5.
    Frames(2);
    EXPECT_FLOAT_EQ(lid->LocalRotation(), -5);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    Animator* a = MakeLid();
    Frames(1);
    // The capture starts after the setup frame, so the count below covers just the misused names.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        a->SetBool("Opne", true);
        // Were the wrong kind accepted, Open would turn true and the state would leave Closed in
        // the frames below.
        a->SetTrigger("Open"); // a bool, not a trigger
        a->Play("Nowhere");
    }
    Frames(2);
    EXPECT_EQ(a->CurrentState(), "Closed");
    EXPECT_FALSE(a->GetBool("Open"));
    EXPECT_FALSE(a->HasParameter("Opne"));
    EXPECT_FALSE(a->HasState("Nowhere"));
    // Nine calls use three bad names, three times each, and give three lines. The count is taken
    // before the object without a controller adds lines of its own.
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 3) << "one line per name, however often it is used";
    EXPECT_TRUE(log.Contains("Opne"));
    EXPECT_TRUE(log.Contains("Nowhere"));

    // Without any controller every call is a no-op with one line.
    Object* bare = Make("Bare");
    Animator* none = bare->AddComponent<Animator>();
    none->SetBool("Open", true);
    none->SetTrigger("Open");
    Frames(1);
    EXPECT_EQ(none->CurrentState(), "");
    // The line names the object, which is the only way to tell which animator lacks a controller.
    EXPECT_TRUE(log.Contains("Bare"));
}

TEST_F(AnimatorTest, AMissingTargetIsSkippedWithOneLine) {
    LogCapture log;
    Object* o = Make("Solo");
    Animator* a = o->AddComponent<Animator>();
    a->SetController(Controller(R"({"states": [{"name": "S", "clip": {"duration": 1, "loop": true, "tracks": [
      {"path": "Missing/Part", "property": "rotation", "keys": [[0, 0], [1, 90]]},
      {"property": "alpha", "keys": [[0, 0], [1, 1]]},
      {"property": "rotation", "keys": [[0, 0], [1, 90]]}]}}]})"));
    Frames(4);
    // At 0.5 s of a 1 s clip the turn is 45 degrees. The two tracks listed before this one have no
    // target and must not stop it.
    EXPECT_FLOAT_EQ(o->LocalRotation(), 90 * 0.5f) << "the tracks that can play, play";
    EXPECT_TRUE(log.Contains("Missing/Part"));
    EXPECT_TRUE(log.Contains("alpha")); // no SpriteRenderer to take it
    // Four frames tried both tracks, yet each missing target gives one line and not one per frame.
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);
}

TEST_F(AnimatorTest, AControllerIsReadOnceFromItsPathAndShared) {
    files.Put("animators/lid.json", kLid);
    Object* one = Make("One");
    // Both objects need a "Lid" child of their own, or the shared clip would log a missing target.
    Make("Lid", one);
    Object* two = Make("Two");
    Make("Lid", two);
    auto* a = one->AddComponent<Animator>();
    a->controller = "animators/lid.json";
    auto* b = two->AddComponent<Animator>();
    b->controller = "animators/lid.json";
    // Paths set after the components were made take effect at the next call or frame.
    EXPECT_EQ(a->Controller(), b->Controller());
    EXPECT_EQ(a->CurrentState(), "Closed");
    b->SetBool("Open", true);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Closed");
    EXPECT_EQ(b->CurrentState(), "Open") << "each animator has its own parameters";
}

} // namespace
