/*
 * Builds small scenes for the character tests and drives them by time and pointer. The building
 * helpers stack on each other: a draggable is an object with a picture, a box and an ItemDrag, and
 * skeletons and state machines are read from JSON text put together here. Time moves only when a
 * helper steps the world, and the pointer calls go through a Finger on that same world. Since that
 * finger's press belongs to the world's input, Hold can leave it down and a later Release can lift
 * it.
 */
#include "tests/games/character/character_fixture.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/skeleton.h"
#include "platform/anim/skeleton_data.h"
#include "platform/core/scene.h"
#include "platform/prefs/prefs.h"
#include "tests/support/finger.h"
#include "tests/support/world_frames.h"

namespace charactertest {

CharacterTest::CharacterTest() {
    engine::UsePrefsInMemory();
    world.CreateScene("Test");
}

// The position is local to the parent: under a bar at {3, -2} with scale 2, a child at {1, 0.5}
// stands at {5, -1} in the world.
Object* CharacterTest::Make(const std::string& name, Vec2 at, Object* parent, bool active) {
    Object* o = world.CreateObject(name, parent);
    o->SetLocalPosition(Vec3(at));
    o->SetActive(active);
    return o;
}

engine::SpriteRenderer* CharacterTest::Picture(Object* o, const std::string& glyph, float alpha, int order) {
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->sprite = engine::Sprite::Emoji(glyph);
    s->color.a = alpha;
    s->sortingOrder = order;
    return s;
}

engine::BoxArea* CharacterTest::Area(Object* o, Vec2 size, bool on, bool pointer) {
    auto* a = o->AddComponent<engine::BoxArea>();
    a->size = size;
    a->pointer = pointer;
    a->SetEnabled(on);
    return a;
}

// The on flag switches only the ItemDrag; the box stays enabled either way. The drawing order of 5
// is the base that the drag tests count from.
ItemDrag* CharacterTest::Draggable(const std::string& name, Vec2 at, bool on, Object* parent) {
    Object* o = Make(name, at, parent);
    Picture(o, "🧸", 1, 5);
    Area(o);
    auto* d = o->AddComponent<ItemDrag>();
    d->SetEnabled(on);
    return d;
}

// Names go into the JSON as they are, so they must not contain quotes or backslashes. The slots
// array is left open after "body" so that each further slot can add itself with a leading comma.
engine::Skeleton* CharacterTest::SkeletonOn(Object* o, const std::vector<std::pair<std::string, float>>& animations,
                                            const std::vector<std::string>& slots) {
    std::string text = R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "🙂"})";
    for (const std::string& slot : slots) text += R"(, {"name": ")" + slot + R"(", "bone": "root", "attachment": "⭐"})";
    text += R"(], "animations": {)";
    // Only the first entry goes without a comma: {{"idle", 2}, {"spin", 1}} becomes "idle" with
    // duration 2.000000, then a comma and "spin" with 1.000000.
    for (size_t i = 0; i < animations.size(); ++i)
        text += (i ? ", \"" : "\"") + animations[i].first + "\": {\"duration\": " + std::to_string(animations[i].second) + "}";
    text += "}}";
    engine::AnimProblems problems;
    auto* s = o->AddComponent<engine::Skeleton>();
    s->skeletonData = engine::SkeletonData::ReadText(text, problems);
    EXPECT_TRUE(problems.Empty()) << text;
    return s;
}

engine::Animator* CharacterTest::TriggeredOn(Object* o) {
    const char* text = R"({"parameters": [{"name": "Actived", "type": "trigger"}], "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": {"duration": 1}}, {"name": "Fixed", "clip": {"duration": 1}}],
        "transitions": [{"from": "Idle", "to": "Fixed", "conditions": [{"param": "Actived"}]}]})";
    engine::AnimProblems problems;
    auto* a = o->AddComponent<engine::Animator>();
    a->controllerData = engine::AnimatorController::ReadText(text, problems);
    EXPECT_TRUE(problems.Empty());
    return a;
}

// Destroyed objects are queued, so one frame is stepped to let them go before the next case builds
// at the same places.
void CharacterTest::ClearScene() {
    for (auto& root : world.ActiveScene()->Roots()) world.Destroy(root.get());
    Frames(1);
}

void CharacterTest::Run(float seconds) { testsupport::StepFor(world, seconds); }
void CharacterTest::Frames(int n) { testsupport::StepFrames(world, n); }
bool CharacterTest::RunUntil(const std::function<bool()>& cond, float timeout) {
    return testsupport::StepUntil(world, cond, timeout);
}

void CharacterTest::Tap(Vec2 at) { testsupport::Finger(world).Tap(at); }

// The press lands on the item's centre, so there is no grab offset and the item's centre ends at
// the given point. The finger stays down until Release.
void CharacterTest::Hold(engine::Component& item, Vec2 to, float seconds) {
    testsupport::Finger finger(world);
    finger.Down(item.GetObject().Position().XY());
    finger.MoveTo(to, seconds);
}

void CharacterTest::Release() { testsupport::Finger(world).Up(); }

} // namespace charactertest
