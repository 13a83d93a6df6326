// Skeletal animation on the virtual clock: the bones and slots it builds,
// keyframes at chosen times, loops, completion exactly once, tracks that
// override each other, slot colours, attachments, and copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/anim/anim_fixture.h"

using namespace engine;
using animtest::AnimTest;
using animtest::EventRecorder;
using animtest::kFrame;

namespace {

// The tests' numbers come from here. "wave" turns the arm 0 to 90 and back while the body moves 2
// to the right; "nod" turns the head by -20 over half a second. "flap" keys the same arm as
// "wave", so that tracks can compete, and "hide" gives no duration on purpose.
const char* kPuppet = R"({
  "bones": [{"name": "root"},
            {"name": "body", "parent": "root", "position": [0, 1]},
            {"name": "head", "parent": "body", "position": [0, 1], "rotation": 10},
            {"name": "arm", "parent": "body", "position": [0.5, 0.5], "scale": [1, 2]}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": {"shape": "rectangle", "size": [0.2, 0.6]}},
            {"name": "body", "bone": "body", "color": "#FF0000",
             "attachment": {"shape": "ellipse", "size": [1, 1.2], "fill": "#7EC8E3"}},
            {"name": "face", "bone": "head", "attachment": "😀", "attachments": {"talk": "😮"}, "position": [0, 0.1]}],
  "animations": {
    "wave": {"duration": 1,
             "bones": {"arm": {"rotate": [[0, 0], [0.5, 90], [1, 0]]}, "body": {"translate": [[0, [0, 0]], [1, [2, 0]]]}},
             "events": [{"time": 0.5, "op": "Step"}]},
    "nod": {"duration": 0.5, "bones": {"head": {"rotate": [[0, 0], [0.5, -20]]}}},
    "flap": {"duration": 1, "bones": {"arm": {"rotate": [[0, -30]], "scale": [[0, 1], [1, 3]]}}},
    "talk": {"duration": 0.5, "slots": {"face": {"attachment": [[0, "talk"], [0.25, "default"]]}}},
    "fade": {"duration": 1, "slots": {"body": {"color": [[0, "#FFFFFF"], [1, "#FFFFFF00"]]}}},
    "hide": {"slots": {"arm": {"visible": [[0, false]]}}}
  }
})";

// The text is parsed afresh on each call, and a problem in it fails the calling test with the
// first message, so a typing slip above is not mistaken for a playback fault.
SkeletonDataRef Puppet() {
    AnimProblems problems;
    SkeletonDataRef d = SkeletonData::ReadText(kPuppet, problems);
    EXPECT_TRUE(problems.Empty()) << (problems.Empty() ? "" : problems.List().front());
    return d;
}

class SkeletonTest : public AnimTest {
protected:
    // The data builds the bones at once, so a test may look them up without running a frame. It
    // also sets owner, which At and ArmRotation rely on; a second call would point them at the
    // newer puppet.
    Skeleton* MakePuppet(const char* name = "Puppet") {
        owner = Make(name);
        Skeleton* s = owner->AddComponent<Skeleton>();
        s->SetSkeletonData(Puppet());
        return s;
    }
    // Paths start below owner, so they begin with the "root" bone and leave out the puppet's own
    // name. ArmRotation uses the result directly and needs the bones to be built.
    Object* At(const std::string& path) { return owner->Find(path); }
    float ArmRotation() { return At("root/body/arm")->LocalRotation(); }
    Object* owner = nullptr;
};

TEST_F(SkeletonTest, BonesAndSlotsBecomeChildObjectsInTheSetupPose) {
    Skeleton* s = MakePuppet();
    s->SetSortingOrder(7);
    // Only the root bone hangs directly on the owner. The other bones hang on their parent bones,
    // and each slot is a child of its bone, so moving a bone carries its picture along.
    ASSERT_EQ(owner->ChildCount(), 1);
    Object* head = At("root/body/head");
    ASSERT_TRUE(head);
    EXPECT_FLOAT_EQ(head->LocalRotation(), 10);
    EXPECT_FLOAT_EQ(head->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(At("root/body/arm")->LocalScale().y, 2);
    EXPECT_EQ(s->Bone("head"), head);

    SpriteRenderer* face = s->SlotRenderer("face");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetObject().Parent(), head);
    EXPECT_EQ(face->sprite.glyph, "😀");
    EXPECT_FLOAT_EQ(face->GetObject().LocalPosition().y, 0.1f);
    // The slot list is the drawing order inside the skeleton's sorting group.
    EXPECT_EQ(s->SlotRenderer("arm")->sortingOrder, 0);
    EXPECT_EQ(s->SlotRenderer("body")->sortingOrder, 1);
    EXPECT_EQ(face->sortingOrder, 2);
    auto* group = owner->GetComponent<SortingGroup>();
    ASSERT_TRUE(group);
    // The skeleton's order goes to the group alone. The slot renderers keep 0, 1 and 2, so raising
    // the whole puppet cannot disturb the order of its parts.
    EXPECT_EQ(group->sortingOrder, 7);
    EXPECT_EQ(s->SortingOrder(), 7);
    // This is the slot's "color" from the data; the attachment's "fill" is not mixed into it.
    EXPECT_EQ(s->SlotRenderer("body")->color, Color(1, 0, 0, 1));
}

TEST_F(SkeletonTest, KeyframesAtChosenTimes) {
    Skeleton* s = MakePuppet();
    s->PlayAnimation(0, "wave", false);
    struct Case {
        int frames; // of 1/8 s, counted from the play
        float arm, bodyX;
    };
    // The arm climbs to 90 in half a second: one frame gives 0.125 / 0.5 * 90 = 22.5, and after
    // the turn at frame 4, frame 6 is half way down at 45. The body moves 2 per second, so three
    // frames give 0.75. The case of 0 frames shows that playing poses the bones at once.
    const Case cases[] = {{0, 0, 0}, {1, 22.5f, 0.25f}, {3, 67.5f, 0.75f}, {4, 90, 1}, {6, 45, 1.5f}, {8, 0, 2}};
    int done = 0;
    for (const Case& c : cases) {
        // Cases count from the play, so only the difference to the previous case is run; the list
        // must therefore stay in rising order.
        Frames(c.frames - done);
        done = c.frames;
        EXPECT_FLOAT_EQ(ArmRotation(), c.arm) << "after " << c.frames << " frames";
        EXPECT_FLOAT_EQ(At("root/body")->LocalPosition().x, c.bodyX) << "after " << c.frames << " frames";
        EXPECT_FLOAT_EQ(At("root/body")->LocalPosition().y, 1) << "translate adds to the setup position";
    }
}

TEST_F(SkeletonTest, ALoopWrapsAndTheTrackTimeKeepsCounting) {
    Skeleton* s = MakePuppet();
    s->PlayAnimation(0, "wave", true);
    Frames(10); // 1.25 s
    // 1.25 s into a 1 s loop is local time 0.25: the arm is half way to 90 and the body at 0.5.
    // The track time does not wrap and still reads 1.25.
    EXPECT_FLOAT_EQ(ArmRotation(), 45);
    EXPECT_FLOAT_EQ(At("root/body")->LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(s->TrackTime(0), 1.25f);
    EXPECT_FALSE(s->TrackComplete(0));
    EXPECT_EQ(s->CurrentAnimation(0), "wave");
}

TEST_F(SkeletonTest, CompletionFiresOncePerPlayOrOncePerLoop) {
    Skeleton* s = MakePuppet();
    std::vector<std::pair<std::string, double>> completions;
    // Noting the time along with the name shows that the completion came on the frame of the end,
    // not merely that it came.
    s->OnComplete.Add([&](std::string name) { completions.push_back({name, Now()}); });

    s->PlayAnimation(0, "wave", false);
    // Three seconds for a one second play: a completion sent again on each later frame, or once
    // per second, would be counted here.
    Frames(24);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].first, "wave");
    EXPECT_DOUBLE_EQ(completions[0].second, 1.0);
    EXPECT_TRUE(s->TrackComplete(0));
    EXPECT_FLOAT_EQ(At("root/body")->LocalPosition().x, 2) << "an ended play holds its last pose";

    completions.clear();
    double start = Now();
    // The clock has already run for 3 s, so the times below are measured from start. The new play
    // also takes track 0 over from the ended "wave".
    s->PlayAnimation(0, "nod", true);
    Frames(10); // 1.25 s: two ends of 0.5 s passes
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_DOUBLE_EQ(completions[0].second - start, 0.5);
    EXPECT_DOUBLE_EQ(completions[1].second - start, 1.0);
}

TEST_F(SkeletonTest, ACompletionHandlerMayStartTheNextAnimation) {
    Skeleton* s = MakePuppet();
    int wins = 0;
    s->OnComplete.Add([&](std::string name) {
        // "nod" loops and completes as well; without this check its ends would be counted as wins
        // and would start it again each time.
        if (name != "wave") return;
        ++wins;
        s->PlayAnimation(0, "nod", true); // back to idle
    });
    s->PlayAnimation(0, "wave", false);
    // "wave" ends 1 s into this step and the handler starts "nod" at that point. The 2 s left over
    // must not go to the new play: its track time would then read 2.25 after two frames, not 0.25.
    world.Step(3.0f); // one long frame, far past the end
    Frames(2);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(s->CurrentAnimation(0), "nod");
    EXPECT_FLOAT_EQ(s->TrackTime(0), 2 * kFrame) << "the new play starts where it was asked for, not in the old frame's rest";
}

TEST_F(SkeletonTest, EventsOfAnAnimationReachTheObjectOnce) {
    Skeleton* s = MakePuppet();
    // The recorder sits on the skeleton's own object, which is where the events of its animations
    // arrive.
    auto* rec = owner->AddComponent<EventRecorder>();
    s->PlayAnimation(0, "wave", true);
    Frames(20); // 2.5 s
    // The event at 0.5 comes round at 0.5, 1.5 and 2.5 s. The last falls exactly on the final
    // frame, so a span has to include its end.
    ASSERT_EQ(rec->Count("Step"), 3);
    EXPECT_DOUBLE_EQ(rec->calls[1].time, 1.5);
}

TEST_F(SkeletonTest, DurationsAndNames) {
    Skeleton* s = MakePuppet();
    LogCapture log;
    EXPECT_FLOAT_EQ(s->Duration("wave"), 1);
    EXPECT_FLOAT_EQ(s->Duration("hide"), 0) << "no duration given: the time of the last key";
    s->SetTimeScale(2);
    EXPECT_FLOAT_EQ(s->Duration("nod"), 0.5f) << "the time scale does not change durations";
    EXPECT_TRUE(s->HasAnimation("talk"));
    // Asking with HasAnimation stays silent, whereas Duration of an unknown name answers 0 and
    // logs it. Game code that is only probing should use the former.
    EXPECT_FALSE(s->HasAnimation("dance"));
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0) << "asking is not a fault";
    EXPECT_FLOAT_EQ(s->Duration("dance"), 0);
    EXPECT_TRUE(log.Contains("dance"));
    // The names come back in alphabetical order, not in the order of the data, where "wave" is
    // first.
    EXPECT_EQ(s->AnimationNames(), (std::vector<std::string>{"fade", "flap", "hide", "nod", "talk", "wave"}));
}

TEST_F(SkeletonTest, AnUnknownAnimationIsALogLineAndNothingElse) {
    Skeleton* s = MakePuppet();
    s->PlayAnimation(0, "wave", true);
    Frames(2);
    LogCapture log;
    // Four refused plays make three warnings: the misspelt name is asked for twice but reported
    // once, and the track numbers 99 and -1 get one each. A caller retrying every frame thus does
    // not flood the log.
    EXPECT_FALSE(s->PlayAnimation(0, "dnace", true));
    EXPECT_FALSE(s->PlayAnimation(0, "dnace", false));
    EXPECT_FALSE(s->PlayAnimation(99, "wave", true));
    EXPECT_FALSE(s->PlayAnimation(-1, "wave", true));
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("dnace"));
    EXPECT_EQ(s->CurrentAnimation(0), "wave");
    Frames(2);
    EXPECT_FLOAT_EQ(s->TrackTime(0), 0.5f) << "the playing animation goes on undisturbed";
}

TEST_F(SkeletonTest, HigherTracksOverrideWhatTheyKey) {
    Skeleton* s = MakePuppet();
    s->PlayAnimation(0, "wave", true);
    s->PlayAnimation(1, "flap", true);
    s->PlayAnimation(2, "nod", true);
    // At 0.25 s "wave" alone would hold the arm at 45. "flap" on the higher track replaces that
    // with -30 and scales by 1.5 on top of the setup's 2, while "nod" has turned the head half of
    // its -20.
    Frames(2); // 0.25 s
    EXPECT_FLOAT_EQ(ArmRotation(), -30) << "track 1 keys the arm's rotation";
    EXPECT_FLOAT_EQ(At("root/body/arm")->LocalScale().y, 2 * 1.5f) << "scale multiplies the setup";
    EXPECT_FLOAT_EQ(At("root/body")->LocalPosition().x, 0.5f) << "track 0 still moves the body";
    EXPECT_FLOAT_EQ(At("root/body/head")->LocalRotation(), 10 - 10);
    // Clearing a track poses the skeleton again at once, with no frame in between. The rotation
    // falls back to track 0's 45, and the scale, which nothing else keys, to the setup's 2.
    s->ClearTrack(1);
    EXPECT_FLOAT_EQ(ArmRotation(), 45);
    EXPECT_FLOAT_EQ(At("root/body/arm")->LocalScale().y, 2) << "what no track keys rests in the setup pose";
    // Clearing differs from ending: an ended play keeps its last pose, a cleared track lets go of
    // everything it keyed.
    s->ClearTracks();
    EXPECT_FLOAT_EQ(At("root/body/head")->LocalRotation(), 10);
    EXPECT_EQ(s->CurrentAnimation(0), "");
}

TEST_F(SkeletonTest, SlotColoursTimesTheSkeletonColour) {
    Skeleton* s = MakePuppet();
    SpriteRenderer* body = s->SlotRenderer("body");
    // The given colour replaces the slot's red instead of multiplying it. The skeleton's colour is
    // then multiplied in, so an alpha of 0.5 reaches every slot, also those never coloured.
    EXPECT_TRUE(s->SetSlotColor("body", Color(0, 1, 0, 1)));
    EXPECT_EQ(body->color, Color(0, 1, 0, 1));
    s->SetAlpha(0.5f);
    EXPECT_EQ(body->color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(s->SlotRenderer("face")->color, Color(1, 1, 1, 0.5f));

    s->PlayAnimation(0, "fade", false);
    // Half of the one second fade brings the keyed alpha to 0.5, and the skeleton's 0.5 makes it
    // 0.25. The keyed white stands in for the green set above but does not erase it.
    Frames(4);
    EXPECT_EQ(body->color, Color(1, 1, 1, 0.25f)) << "an animation keying the colour wins while it plays";
    s->ClearTracks();
    EXPECT_EQ(body->color, Color(0, 1, 0, 0.5f)) << "then the slot's own colour is back";
    // Slots can be addressed by their place in the data's list too; 0 is "arm".
    EXPECT_TRUE(s->SetSlotColor(0, Color(0, 0, 1, 1)));
    EXPECT_EQ(s->SlotColor("arm"), Color(0, 0, 1, 1));
    // Reset goes back to the colour in the data, so the body is red again, not the white of a slot
    // without a colour.
    s->ResetSlotColors();
    EXPECT_EQ(s->SlotColor("body"), Color(1, 0, 0, 1));

    LogCapture log;
    EXPECT_FALSE(s->SetSlotColor("tail", Color::White()));
    EXPECT_FALSE(s->SetSlotColor(17, Color::White()));
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);
}

TEST_F(SkeletonTest, AttachmentsSwapAndSlotsHide) {
    Skeleton* s = MakePuppet();
    SpriteRenderer* face = s->SlotRenderer("face");
    s->PlayAnimation(0, "talk", true);
    // The key at time 0 shows as soon as the play starts. At 0.25 s the key "default" brings back
    // the slot's own attachment, and at 0.5 s the loop is at its first key again.
    EXPECT_EQ(face->sprite.glyph, "😮");
    Frames(2);
    EXPECT_EQ(face->sprite.glyph, "😀");
    Frames(2);
    EXPECT_EQ(face->sprite.glyph, "😮") << "the loop starts again with the open mouth";

    SpriteRenderer* arm = s->SlotRenderer("arm");
    // "hide" has no length and its single key lies at 0, so it takes effect at once and holds
    // until the track is cleared.
    s->PlayAnimation(1, "hide", false);
    EXPECT_FALSE(arm->Enabled());
    s->ClearTrack(1);
    EXPECT_TRUE(arm->Enabled());
    // "talk" is still playing on track 0, so the skeleton goes on posing during these frames.
    // Writing visibility on every pose would switch the arm back on against the game's wish.
    arm->SetEnabled(false); // game code hides the arm itself
    Frames(2);
    EXPECT_FALSE(arm->Enabled()) << "the pose writes visibility only when it changes";
}

TEST_F(SkeletonTest, TimeScaleAndDisablingHoldTime) {
    Skeleton* s = MakePuppet();
    s->PlayAnimation(0, "wave", true);
    s->SetTimeScale(0.5f);
    // Four frames are 0.5 s of game time, halved by the skeleton's scale to 0.25.
    Frames(4);
    EXPECT_FLOAT_EQ(s->TrackTime(0), 0.25f);
    s->SetTimeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(s->TrackTime(0), 0.25f);
    s->SetTimeScale(1);
    s->SetEnabled(false);
    float frozen = ArmRotation();
    // Time spent disabled is dropped, not caught up: after enabling, one frame adds just 0.125 to
    // the 0.25 reached before.
    Frames(4);
    EXPECT_FLOAT_EQ(ArmRotation(), frozen);
    s->SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(s->TrackTime(0), 0.375f) << "it goes on where it was";
    // The world's scale multiplies the skeleton's own, which is 1 again, so one frame now counts
    // 0.25 and the track goes from 0.375 to 0.625.
    world.SetTimeScale(2);
    Frames(1);
    EXPECT_FLOAT_EQ(s->TrackTime(0), 0.625f) << "game time drives it";
}

TEST_F(SkeletonTest, ASkeletonOnAHiddenObjectCanBePlayedBeforeItIsShown) {
    owner = Make("Guest");
    // The object is hidden before the component is added, so the play has to be accepted and kept
    // by a skeleton that was never active.
    owner->SetActive(false);
    Skeleton* s = owner->AddComponent<Skeleton>();
    s->SetSkeletonData(Puppet());
    EXPECT_TRUE(s->PlayAnimation(0, "wave", true));
    Frames(2);
    EXPECT_FLOAT_EQ(s->TrackTime(0), 0) << "hidden: it does not move on";
    owner->SetActive(true);
    Frames(2);
    EXPECT_EQ(owner->ChildCount(), 1) << "showing it builds nothing twice";
    EXPECT_FLOAT_EQ(s->TrackTime(0), 0.25f);
}

TEST_F(SkeletonTest, ACopyTakesOverItsCopiedBonesAndWhatHangsOnThem) {
    Skeleton* s = MakePuppet("Boy");
    // The hat is an ordinary object under a bone, unknown to the skeleton data. Rebuilding the
    // bones in a copy would lose it or leave it on a second head.
    Object* hat = Make("Hat", s->Bone("head"));
    hat->SetLocalPosition({0, 0.6f, 0});
    Frames(1);

    // The bones are already part of the copied tree, so the new skeleton has to find and adopt
    // them; building its own would give the copy two roots.
    Object* copy = world.Instantiate(*owner);
    auto* cs = copy->GetComponent<Skeleton>();
    ASSERT_TRUE(cs);
    EXPECT_EQ(copy->ChildCount(), 1);
    EXPECT_EQ(copy->Find("root/body/head")->ChildCount(), 2) << "the face and the hat, once each";
    ASSERT_TRUE(copy->Find("root/body/head/Hat"));
    EXPECT_TRUE(cs->PlayAnimation(0, "nod", false));
    // Four frames finish "nod" at -20. Only the copy's head may turn, which shows that its
    // skeleton no longer points at the original's bones.
    Frames(4);
    EXPECT_FLOAT_EQ(copy->Find("root/body/head")->LocalRotation(), 10 - 20);
    EXPECT_FLOAT_EQ(At("root/body/head")->LocalRotation(), 10) << "the original is not moved by its copy";
    EXPECT_EQ(cs->SlotRenderer("face")->GetObject().Parent(), copy->Find("root/body/head"));
}

TEST_F(SkeletonTest, EveryCopyOfATemplateBuildsItsOwnBonesOnce) {
    // This object belongs to no world, so its skeleton stays without bones and a play is refused.
    // The data and the animation's name are still kept for the copies to use.
    auto root = std::make_unique<Object>("Customer");
    Skeleton* proto = root->AddComponent<Skeleton>();
    proto->SetSkeletonData(Puppet());
    proto->animation = "wave";
    LogCapture log;
    EXPECT_FALSE(proto->PlayAnimation(0, "wave", true)) << "a template has no bones to move";
    EXPECT_EQ(root->ChildCount(), 0);
    // The template takes the object over, so root is null from here on and the tree is reached
    // through tpl.Root().
    Template tpl("Customer", std::move(root));

    Object* a = world.Instantiate(tpl);
    Object* b = world.Instantiate(tpl, Vec3{4, 0, 0});
    // Nobody calls Play on the copies; the animation field starts them. Half a second in, each arm
    // stands at the 90 of "wave", on bones of its own.
    Frames(4);
    for (Object* o : {a, b}) {
        EXPECT_EQ(o->ChildCount(), 1);
        auto* s = o->GetComponent<Skeleton>();
        EXPECT_EQ(s->CurrentAnimation(), "wave");
        EXPECT_FLOAT_EQ(o->Find("root/body/arm")->LocalRotation(), 90);
    }
    EXPECT_EQ(tpl.Root().ChildCount(), 0);
}

TEST_F(SkeletonTest, NewDataRebuildsTheBones) {
    Skeleton* s = MakePuppet();
    s->PlayAnimation(0, "wave", true);
    AnimProblems problems;
    // New data also empties the tracks, since the running "wave" belongs to the old skeleton and
    // its bones.
    s->SetSkeletonData(SkeletonData::ReadText(R"({"bones": [{"name": "stick"}],
      "slots": [{"name": "stick", "bone": "stick", "attachment": "🪵"}]})", problems));
    Frames(1); // the old bones go at the end of the frame
    EXPECT_EQ(owner->ChildCount(), 1);
    EXPECT_TRUE(owner->Find("stick"));
    EXPECT_EQ(s->CurrentAnimation(0), "");
    EXPECT_FALSE(s->HasAnimation("wave"));
}

TEST_F(SkeletonTest, TheStartingAnimationFieldPlaysOnceBuilt) {
    // The file has to be in place before the skeleton needs it, and the fields are set before the
    // first frame, when the starting animation is taken up.
    files.Put("skeletons/puppet.json", kPuppet);
    owner = Make("Walker");
    Skeleton* s = owner->AddComponent<Skeleton>();
    s->skeleton = "skeletons/puppet.json";
    s->animation = "nod";
    s->loop = false;
    int done = 0;
    s->OnComplete.Add([&](std::string) { ++done; });
    // Eight frames are 1 s, room for two passes of "nod"; a single completion shows that the loop
    // field was obeyed.
    Frames(8);
    EXPECT_EQ(s->CurrentAnimation(0), "nod");
    EXPECT_EQ(done, 1);
}

} // namespace
