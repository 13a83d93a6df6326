// Broken animation documents, read the way the game reads them (by content
// path through the world's library): each gives a clear log line, keeps what
// is sound, and leaves the animator or skeleton harmless. Also inline
// documents in scene files, reported with file and object path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"
#include "platform/render/render_types.h"
#include "tests/platform/anim/anim_fixture.h"

using namespace engine;
using animtest::AnimTest;

namespace {

// One broken document with what must come of it. The fields are filled by position in the table,
// so their order matters; "what" labels a failure.
struct SkeletonCase {
    const char* what;
    std::string text;
    const char* logged; // a fragment of the line that says what is wrong
    // Tells whether the sound part of the document survived and the broken part is gone.
    std::function<bool(const SkeletonData&)> kept;
};

// Builds a document of n bones with distinct names, with a comma before each but the first: 2
// gives b0 and b1. The names must differ, or the bones would be refused as duplicates before the
// limit is reached.
std::string ManyBones(int n) {
    std::string s = R"({"bones": [)";
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"name": "b)" + std::to_string(i) + "\"}";
    return s + "]}";
}

// Nothing at all was kept: no bones, no slots and no animations.
const auto Empty = [](const SkeletonData& d) { return d.bones.empty() && d.slots.empty() && d.animations.empty(); };

// A bare member without the outer braces, so that cases can put "{" before it and add slots or
// animations after it.
const char* kGoodBones = R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])";

TEST_F(AnimTest, BrokenSkeletonDocumentsAreLoggedAndGiveWhatIsSound) {
    // Only the faulty element is lost and its neighbours stay. A repeated bone keeps the first
    // one, recognised by its rotation of 5. A bone with an unknown parent stays with parent -1,
    // and of two bones that name each other the first gets -1, which breaks the loop. A broken
    // attachment leaves its slot in place without a picture, while a slot on a missing bone goes
    // entirely. Of 600 bones 500 remain.
    const SkeletonCase cases[] = {
        {"not JSON", R"({"bones": [{"name": )", "not valid JSON", Empty},
        {"empty file", "", "not valid JSON", Empty},
        {"a number too large", R"({"bones": [{"name": "a", "rotation": 1e999}]})", "not valid JSON", Empty},
        {"not an object", "[1, 2]", "expected an object", Empty},
        {"bones not a list", R"({"bones": 5})", "bones: expected a list", Empty},
        {"misspelt member", R"({"bnoes": []})", "unknown member \"bnoes\"", Empty},
        {"bone without a name", R"({"bones": [{"parent": "x"}, {"name": "ok"}]})", "name: expected a string",
         [](const SkeletonData& d) { return d.bones.size() == 1; }},
        {"name with a slash", R"({"bones": [{"name": "a/b"}]})", "cannot hold \"/\"", Empty},
        {"bone twice", R"({"bones": [{"name": "a", "rotation": 5}, {"name": "a"}]})", "declared twice",
         [](const SkeletonData& d) { return d.bones.size() == 1 && d.bones[0].rotation == 5; }},
        {"unknown parent", R"({"bones": [{"name": "a", "parent": "nobody"}]})", "unknown parent \"nobody\"",
         [](const SkeletonData& d) { return d.bones.size() == 1 && d.bones[0].parent == -1; }},
        {"parents in a loop", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})",
         "loop back", [](const SkeletonData& d) { return d.bones.size() == 2 && (d.bones[0].parent == -1); }},
        {"wrong placement values", R"({"bones": [{"name": "a", "position": "left", "scale": [1, "x"]}]})",
         "position", [](const SkeletonData& d) { return d.bones.size() == 1 && d.bones[0].scale.x == 1; }},
        {"slot on a missing bone", std::string("{") + kGoodBones + R"(, "slots": [{"name": "s", "bone": "leg"}]})",
         "the slot is left out", [](const SkeletonData& d) { return d.bones.size() == 2 && d.slots.empty(); }},
        {"broken attachment", std::string("{") + kGoodBones + R"(, "slots": [{"name": "s", "bone": "arm", "attachment": 7}]})",
         "slot \"s\"", [](const SkeletonData& d) { return d.slots.size() == 1 && d.slots[0].attachment.IsNone(); }},
        {"keys not a list", std::string("{") + kGoodBones + R"(, "animations": {"a": {"bones": {"arm": {"rotate": 3}}}}})",
         "expected a list of keys", [](const SkeletonData& d) { return d.FindAnimation("a") && d.FindAnimation("a")->bones.empty(); }},
        {"broken keys among good ones", std::string("{") + kGoodBones +
             R"(, "animations": {"a": {"bones": {"arm": {"rotate": [[0, 0], [-1, 5], ["x", 1], [1, "up"], [2, 90, "wobbly"], {"t": 3}]}}}}})",
         "time must not be negative",
         [](const SkeletonData& d) {
             // The keys at 0 and 2 s survive, the latter without its unknown "wobbly". A duration
             // of 2 confirms this: it comes from the last good key, and would be 3 had the entry
             // without a value counted.
             auto* a = d.FindAnimation("a");
             return a && a->bones.size() == 1 && a->bones[0].rotate.keys.size() == 2 && a->duration == 2;
         }},
        {"animation of a missing bone", std::string("{") + kGoodBones + R"(, "animations": {"a": {"bones": {"leg": {"rotate": [[0, 1]]}}}}})",
         "bone \"leg\": no such bone", [](const SkeletonData& d) { return d.FindAnimation("a") != nullptr; }},
        {"unknown attachment name", std::string("{") + kGoodBones +
             R"(, "slots": [{"name": "s", "bone": "arm"}], "animations": {"a": {"slots": {"s": {"attachment": [[0, "grin"]]}}}}})",
         "no attachment \"grin\"", [](const SkeletonData& d) { return d.FindAnimation("a")->slots.empty(); }},
        {"negative duration", std::string("{") + kGoodBones + R"(, "animations": {"a": {"duration": -2}}})",
         "must not be negative", [](const SkeletonData& d) { return d.FindAnimation("a")->duration == 0; }},
        {"an event after the end", std::string("{") + kGoodBones + R"(, "animations": {"a": {"duration": 1, "events": [{"time": 2, "op": "X"}, {"time": 0.5}]}}})",
         "never fires", [](const SkeletonData& d) { return d.FindAnimation("a")->events.size() == 1; }},
        {"far too many bones", ManyBones(600), "more than 500 bones", [](const SkeletonData& d) { return d.bones.size() == 500; }},
    };
    int n = 0;
    for (const SkeletonCase& c : cases) {
        // Each case gets a path of its own, because the library keeps what it has read by path and
        // a reused one could return the previous case's document.
        std::string path = "skeletons/case" + std::to_string(n++) + ".json";
        files.Put(path, c.text);
        // A new capture for each case, so that a line logged by one cannot satisfy the next.
        LogCapture log;
        SkeletonDataRef d = AnimationSystem::Of(world).Library().Skeleton(path);
        // Even an unreadable document gives an object, an empty one, so users need not handle
        // null. The assertion also has to come before *d below.
        ASSERT_TRUE(d) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what << ": expected a line with \"" << c.logged << "\"";
        EXPECT_TRUE(log.Contains(path)) << c.what << ": the line names the file";
        EXPECT_TRUE(c.kept(*d)) << c.what;
    }
}

TEST_F(AnimTest, ASkeletonWithABrokenOrMissingFileStaysEmptyAndHarmless) {
    files.Put("skeletons/bad.json", "{ not json");
    // Unreadable text and a file that is not there are two ways to fail, and must look the same to
    // the component.
    for (const char* path : {"skeletons/bad.json", "skeletons/missing.json"}) {
        LogCapture log;
        Object* o = Make("Guide");
        Skeleton* s = o->AddComponent<Skeleton>();
        s->skeleton = path;
        s->animation = "idle";
        // The path and the start animation are plain fields, so it takes a frame for the component
        // to act on them and log the failure.
        Frames(2);
        EXPECT_TRUE(log.Contains(path));
        // Bones appear as child objects, so no children means nothing was built from the failed
        // document.
        EXPECT_EQ(o->ChildCount(), 0);
        // From here on each call must answer with its empty result, false, 0 or null, instead of
        // touching data that is not there.
        EXPECT_FALSE(s->PlayAnimation(0, "idle", true));
        EXPECT_FLOAT_EQ(s->Duration("idle"), 0);
        EXPECT_FALSE(s->HasAnimation("idle"));
        EXPECT_FALSE(s->SetSlotColor("body", Color::White()));
        EXPECT_EQ(s->Bone("root"), nullptr);
        // Steps on after the refused calls, to show that they left nothing behind that upsets a
        // later frame.
        Frames(2);
    }
    // A document that failed is read once, not on every use.
    LogCapture log;
    // A second component uses the path that failed above. A new capture was opened first, so a
    // parse error seen now could only come from reading the file again.
    Skeleton* again = Make("Again")->AddComponent<Skeleton>();
    again->skeleton = "skeletons/bad.json";
    Frames(1);
    // Looks for the parse message alone; another line that merely names the file would not fail
    // the test.
    EXPECT_FALSE(log.Contains("skeletons/bad.json: not valid JSON"));
}

// The counterpart of SkeletonCase for controllers, filled by position in the same way.
struct ControllerCase {
    const char* what;
    std::string text;
    const char* logged;
    std::function<bool(const AnimatorController&)> kept;
};

// Two states and one parameter of each kind the condition cases need: the bool "Go" and the
// trigger "Hit". A comes first, so it is the default state with index 0.
const char* kTwoStates = R"("parameters": [{"name": "Go", "type": "bool"}, {"name": "Hit", "type": "trigger"}],
                            "states": [{"name": "A"}, {"name": "B"}])";

// Puts further members after the two states. The text given must begin with its own comma, as in
// ', "defaultState": "C"'; an empty text would give just the states.
std::string WithTwoStates(const std::string& rest) { return std::string("{") + kTwoStates + rest + "}"; }

TEST_F(AnimTest, BrokenControllerDocumentsAreLoggedAndGiveWhatIsSound) {
    // A defaultState of -1 means there is no state to start in.
    auto noStates = [](const AnimatorController& c) { return c.states.empty() && c.defaultState == -1; };
    // Makes a check for exactly n remaining transitions. n is captured by value because the inner
    // lambda runs long after this call has returned.
    auto transitions = [](size_t n) { return [n](const AnimatorController& c) { return c.transitions.size() == n; }; };
    // A fault costs the smallest part that cannot be used. A bad sprite key is dropped and its
    // track stays on the other key, but the colour track goes, since its only key was bad. A
    // transition with an unreadable exitTime goes whole and its neighbour stays. Of the two events
    // neither is left: one has no operation, the other an argument that is a list. Some values
    // fall back instead: an unknown default becomes state 0, and a negative speed becomes 1.
    const ControllerCase cases[] = {
        {"not JSON", "{\"states\": [", "not valid JSON", noStates},
        {"not an object", "\"lid\"", "expected an object", noStates},
        {"no states", "{}", "no states", noStates},
        {"state without a name", R"({"states": [{"clip": {}}, {"name": "ok"}]})", "name: expected a string",
         [](const AnimatorController& c) { return c.states.size() == 1 && c.defaultState == 0; }},
        {"state twice", R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice",
         [](const AnimatorController& c) { return c.states.size() == 1; }},
        {"unknown default", WithTwoStates(R"(, "defaultState": "C")"), "the first state is the default",
         [](const AnimatorController& c) { return c.defaultState == 0; }},
        {"parameter of no known type", R"({"parameters": [{"name": "P", "type": "colour"}], "states": [{"name": "A"}]})",
         "expected bool, trigger, int or float", [](const AnimatorController& c) { return c.parameters.empty(); }},
        {"transition to an unknown state", WithTwoStates(R"(, "transitions": [{"from": "A", "to": "Z", "exitTime": 1}])"),
         "to: expected the name of a state", transitions(0)},
        {"transition from an unknown state", WithTwoStates(R"(, "transitions": [{"from": "Q", "to": "B", "exitTime": 1}])"),
         "from: unknown state \"Q\"", transitions(0)},
        {"transition that would always fire", WithTwoStates(R"(, "transitions": [{"from": "A", "to": "B"}])"),
         "neither conditions nor an exit time", transitions(0)},
        {"condition on an unknown parameter",
         WithTwoStates(R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Og", "equals": true}]}])"),
         "unknown parameter \"Og\"", transitions(0)},
        {"trigger compared to a value",
         WithTwoStates(R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Hit", "equals": true}]}])"),
         "is a trigger", transitions(0)},
        {"bool compared with greater",
         WithTwoStates(R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Go", "greater": 1}]}])"),
         "does not fit", transitions(0)},
        {"one broken transition among good ones",
         WithTwoStates(R"(, "transitions": [{"from": "A", "to": "B", "exitTime": "soon"}, {"from": "B", "to": "A", "exitTime": 1}])"),
         "exitTime: expected a number", transitions(1)},
        {"unknown track property",
         R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "rotaton", "keys": [[0, 1]]}, {"property": "rotation", "keys": [[0, 1]]}]}}]})",
         "property: expected one of", [](const AnimatorController& c) { return c.states[0].clip.tracks.size() == 1; }},
        {"active on its own object",
         R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "active", "keys": [[0, false]]}]}}]})",
         "cannot show or hide its own object", [](const AnimatorController& c) { return c.states[0].clip.tracks.empty(); }},
        {"a sprite key of the wrong kind",
         R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "sprite", "keys": [[0, 12], [1, "🍎"]]}]}}]})",
         "track 0: key 0", [](const AnimatorController& c) { return c.states[0].clip.tracks.size() == 1; }},
        {"a colour that is no colour",
         R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "color", "keys": [[0, "red"]]}]}}]})",
         "key 0", [](const AnimatorController& c) { return c.states[0].clip.tracks.empty(); }},
        {"event without an operation",
         R"({"states": [{"name": "A", "clip": {"duration": 1, "events": [{"time": 0.5}, {"time": 0.2, "op": "Pop", "arg": [1]}]}}]})",
         "op: expected the name of an operation", [](const AnimatorController& c) { return c.states[0].clip.events.empty(); }},
        {"negative state speed", R"({"states": [{"name": "A", "speed": -1}]})", "speed must not be negative",
         [](const AnimatorController& c) { return c.states[0].speed == 1; }},
    };
    int n = 0;
    for (const ControllerCase& c : cases) {
        // As with the skeletons, a path for each case keeps the library from answering with an
        // earlier document.
        std::string path = "animators/case" + std::to_string(n++) + ".json";
        files.Put(path, c.text);
        LogCapture log;
        ControllerRef ctrl = AnimationSystem::Of(world).Library().Controller(path);
        // The reference is set even when nothing could be read; the check below dereferences it.
        ASSERT_TRUE(ctrl) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what << ": expected a line with \"" << c.logged << "\"";
        EXPECT_TRUE(log.Contains(path)) << c.what << ": the line names the file";
        EXPECT_TRUE(c.kept(*ctrl)) << c.what;
    }
}

TEST_F(AnimTest, AnAnimatorWithABrokenControllerDoesNothing) {
    files.Put("animators/bad.json", "[[[");
    LogCapture log;
    Object* o = Make("Lid");
    // An angle that is not 0, so that any pose applied by mistake, or a reset to zero, would
    // change it.
    o->SetLocalRotation(12);
    Animator* a = o->AddComponent<Animator>();
    a->controller = "animators/bad.json";
    // These calls come before the first frame, so the broken document is met inside a call and not
    // during a step. They must be ignored without a state to act on.
    a->SetBool("Open", true);
    a->SetTrigger("Shake");
    a->Play("Open");
    Frames(3);
    // Enabling again normally enters the default state. Here there is none, so this restart must
    // also do nothing.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(log.Contains("animators/bad.json"));
    EXPECT_EQ(a->CurrentState(), "");
    EXPECT_FLOAT_EQ(o->LocalRotation(), 12);
}

// Scene files hold inline documents; their problems are reported against
// the file and the object, and what could be read still plays.
TEST_F(AnimTest, InlineDocumentsInASceneFileAreReadAndCheckedThere) {
    // The scene names its components only by type string, so the types are registered before
    // anything is loaded.
    RegisterRenderTypes();
    RegisterAnimTypes();
    // The fault is a single misspelt parameter, "Opn", in Bin's way back from Open to Shut. The
    // way there and the whole of Dog are sound and have to work.
    files.Put("scenes/Yard.json", R"({"scene": "Yard", "objects": [
      {"name": "Bin", "components": [{"type": "Animator", "controllerData": {
         "parameters": [{"name": "Open", "type": "bool"}],
         "states": [{"name": "Shut"}, {"name": "Open", "clip": {"tracks": [{"property": "rotation", "keys": [[0, 30]]}]}}],
         "transitions": [{"from": "Shut", "to": "Open", "conditions": [{"param": "Open", "equals": true}]},
                         {"from": "Open", "to": "Shut", "conditions": [{"param": "Opn", "equals": false}]}]}}]},
      {"name": "Dog", "components": [{"type": "Skeleton", "animation": "wag", "skeletonData": {
         "bones": [{"name": "tail"}],
         "slots": [{"name": "tail", "bone": "tail", "attachment": {"shape": "ellipse", "size": [0.2, 0.6]}}],
         "animations": {"wag": {"duration": 0.5, "bones": {"tail": {"rotate": [[0, -20], [0.25, 20], [0.5, -20]]}}}}}}]}
    ]})");
    TemplateLibrary templates(files);
    SceneFileLoader loader(files, templates);
    world.SetSceneLoader(&loader);
    auto op = world.LoadScene("Yard");
    // The load completes during this frame, so the status is asserted after it, and before any
    // object of the scene is looked up.
    Frames(1);
    ASSERT_EQ(op->status, LoadStatus::Succeeded) << op->error;

    bool reported = false;
    // The object path must match exactly and the message must hold the misspelt name. Other
    // problems in the list do not fail the test.
    for (const LoadProblem& p : loader.Problems())
        if (p.objectPath == "Bin" && p.message.find("Opn") != std::string::npos) reported = true;
    EXPECT_TRUE(reported) << "the unknown parameter is reported against Bin";

    // Built at the end of the load frame, the dog's wag is 1/4 s in two frames later.
    Object* dog = world.Find("Dog");
    auto* s = dog->GetComponent<Skeleton>();
    // The animation named in the scene file has started by itself, with no PlayAnimation call.
    EXPECT_EQ(s->CurrentAnimation(), "wag");
    // The first "tail" is the bone's object and the second the slot's object beneath it; in the
    // document both carry the same name.
    ASSERT_TRUE(dog->Find("tail/tail"));
    Frames(2);
    // The time is exactly that of the middle key, so the angle is its full 20. A frame more or
    // less would give 0, halfway to or from -20.
    EXPECT_FLOAT_EQ(dog->Find("tail")->LocalRotation(), 20);
    Object* bin = world.Find("Bin");
    ASSERT_TRUE(bin);
    auto* a = bin->GetComponent<Animator>();
    // Uses the sound transition next to the faulty one, which shows that reporting a problem did
    // not cost Bin its controller.
    a->SetBool("Open", true);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Open");
    // Open's clip has a single key at 0, so its 30 degrees show in the very frame the state is
    // entered.
    EXPECT_FLOAT_EQ(bin->LocalRotation(), 30);

}

} // namespace
