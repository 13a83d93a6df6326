// Scene and template files: every kind of field, references by path,
// template copies and overrides, event wiring, play under injected taps.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/file_source.h"
#include "platform/core/scene_file.h"
#include "tests/platform/core/scene_file_test_types.h"

using namespace engine;
using namespace scenefiletest;

namespace {

std::string FixtureFolder(const std::string& name) {
    const char* src = std::getenv("MIREL_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/platform/core/fixtures/scene_files/" + name;
}

std::string Describe(const std::vector<LoadProblem>& problems) {
    std::string s;
    for (auto& p : problems) s += "  " + p.Text() + "\n";
    return s;
}

// Gives null both for a missing object and for an object without a T, so a test that dereferences
// the result directly relies on the fixture having both.
template <class T>
T* Get(World& world, const std::string& path) {
    Object* o = world.FindIncludingInactive(path);
    return o ? o->GetComponent<T>() : nullptr;
}

// The playground scene of the good fixtures, loaded through the world.
class Playground : public ::testing::Test {
protected:
    void SetUp() override {
        // Types have to be known before the load, because the files name components by their
        // registered names.
        RegisterSceneFileTestTypes();
        // Cleared before loading, so the journal holds only this scene's hooks when the order test
        // reads it from the start.
        HookJournal().clear();
        world.SetSceneLoader(&loader);
        op = world.LoadScene("playground");
        // The outcome of the load is read only after a step, so every test body begins with one
        // frame already played.
        world.Step(1 / 60.f);
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
        // board without checking it again.
        ASSERT_EQ(op->status, LoadStatus::Succeeded) << op->error;
        ASSERT_TRUE(loader.Problems().empty()) << Describe(loader.Problems());
        board = Get<TestGadget>(world, "Board");
        ASSERT_TRUE(board);
    }

    // Declaration order matters: each of the first three is built from those before it. The world
    // comes after the loader it is handed, so it is destroyed first and never outlives it.
    FolderSource files{FixtureFolder("good")};
    TemplateLibrary templates{files};
    SceneFileLoader loader{files, templates};
    World world;
    std::shared_ptr<SceneLoadOp> op;
    TestGadget* board = nullptr;
};

TEST_F(Playground, ObjectsAndEveryKindOfFieldComeFromTheFile) {
    Object* b = world.Find("Board");
    EXPECT_EQ(b->LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(b->LocalRotation(), 90);
    EXPECT_EQ(b->LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(b->Tag(), "Board");
    // Slot is inactive in the file, so it needs the lookup that covers inactive objects.
    Object* slot = world.FindIncludingInactive("Board/Slot");
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->ActiveSelf());
    EXPECT_EQ(slot->LocalPosition(), (Vec3{0.5f, 0, 0}));
    EXPECT_FALSE(slot->GetComponent<TestCounter>()->Enabled());

    EXPECT_TRUE(board->on);
    EXPECT_EQ(board->count, 7);
    EXPECT_FLOAT_EQ(board->speed, 0.25f);
    EXPECT_EQ(board->label, "board");
    EXPECT_EQ(board->offset, (Vec2{1, -1}));
    EXPECT_EQ(board->target, (Vec3{4, 5, 6}));
    EXPECT_FLOAT_EQ(board->tint.r, 1);
    // A channel of 128 is expected as 128 / 255, about 0.50196. The tight tolerance tells it from
    // a plain 0.5.
    EXPECT_NEAR(board->tint.g, 128 / 255.f, 1e-6);
    EXPECT_FLOAT_EQ(board->tint.b, 0);
    EXPECT_NEAR(board->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(board->mood, Mood::Happy);
    EXPECT_EQ(board->buddy.Get(), slot);
    EXPECT_EQ(board->counter.Get(), b->GetComponent<TestCounter>());
    ASSERT_TRUE(board->effect);
    EXPECT_EQ(board->effect->Name(), "Sparkle");
    EXPECT_EQ(board->effect, templates.Get("Sparkle")) << "a template is loaded once and shared";
    ASSERT_EQ(board->stops.size(), 3u);
    EXPECT_EQ(board->stops[0].Get(), slot);
    EXPECT_EQ(board->stops[1].Get(), world.Find("Button"));
    // An empty entry keeps its place in the list, which is why the size above is 3 and not 2.
    EXPECT_FALSE(board->stops[2]);
    EXPECT_EQ(board->path, (std::vector<Vec2>{{0, 0}, {1, 2}}));
    EXPECT_EQ(board->palette, (std::vector<Color>{Color::Black(), Color(0, 1, 0, 1)}));
    EXPECT_EQ(board->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world.ActiveScene()->Name(), "playground");
}

TEST_F(Playground, ReferencesAreSetBeforeAnyHookAndEveryCreatePrecedesAnyStart) {
    EXPECT_TRUE(board->buddyAtCreate);
    EXPECT_TRUE(board->counterAtCreate);
    auto* starGlow = Get<TestGadget>(world, "Star1/Glow");
    ASSERT_TRUE(starGlow);
    EXPECT_TRUE(starGlow->counterAtCreate);
    world.Step(1 / 60.f);
    auto& j = HookJournal();
    // firstStart begins at the journal's size, meaning none found, so a run without start lines
    // fails the ASSERT below instead of passing. For create, create, start the loop ends with
    // lastCreate 1 and firstStart 2.
    size_t lastCreate = 0, firstStart = j.size();
    for (size_t i = 0; i < j.size(); ++i) {
        if (j[i].ends_with(":create")) lastCreate = i;
        if (j[i].ends_with(":start")) firstStart = std::min(firstStart, i);
    }
    ASSERT_LT(firstStart, j.size());
    EXPECT_LT(lastCreate, firstStart);
}

TEST_F(Playground, TemplateCopiesTakeOverridesAndPointIntoThemselves) {
    Object* star1 = world.Find("Star1");
    Object* star2 = world.Find("Star2");
    ASSERT_TRUE(star1 && star2);
    EXPECT_EQ(star1->Tag(), "Big");
    EXPECT_EQ(star1->LocalPosition(), (Vec3{-1, 3, 1})) << "x, y from the scene, z kept from the template";
    auto* glow1 = Get<TestGadget>(world, "Star1/Glow");
    EXPECT_EQ(glow1->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(glow1->label, "star1-glow");
    EXPECT_EQ(glow1->counter.Get(), star1->GetComponent<TestCounter>());
    // Both stars come from one template, so each buddy must be the Glow below its own star, not
    // the template's or the other copy's.
    EXPECT_EQ(star1->GetComponent<TestGadget>()->buddy.Get(), star1->Find("Glow"));
    EXPECT_EQ(star2->GetComponent<TestGadget>()->buddy.Get(), star2->Find("Glow"));

    EXPECT_FALSE(world.FindIncludingInactive("Star2/Glow")->ActiveSelf());
    EXPECT_TRUE(world.Find("Star2/Extra"));
    auto extras = star2->GetComponents<TestGadget>();
    // One gadget comes from the template and one is added by the scene. The added one is expected
    // last, hence index 1 below.
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_EQ(extras[1]->label, "star2-extra");
    EXPECT_EQ(extras[1]->buddy.Get(), star1->Find("Glow")) << "added components reach other copies by path";

    // a template made of a template, with its own override
    Object* giant = world.Find("Giant");
    ASSERT_TRUE(giant);
    EXPECT_EQ(giant->LocalScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(Get<TestGadget>(world, "Giant/Glow")->label, "big-glow");
    EXPECT_EQ(giant->GetComponent<TestGadget>()->buddy.Get(), giant->Find("Glow"));

    // overrides changed the copies only
    TemplateRef star = templates.Get("Star");
    ASSERT_TRUE(star);
    auto* tplGlow = star->Root().Find("Glow")->GetComponent<TestGadget>();
    EXPECT_EQ(tplGlow->tint, Color::White());
    EXPECT_EQ(tplGlow->label, "glow");
    EXPECT_TRUE(star->Root().Find("Glow")->ActiveSelf());
    EXPECT_EQ(star->Root().Tag(), "Untagged");
}

TEST_F(Playground, WiredEventsReachTheNamedOperations) {
    auto* counter = Get<TestCounter>(world, "Board");
    board->onFire.Invoke(5); // no fixed argument: the event's own goes along
    EXPECT_EQ(counter->received, (std::vector<int>{5}));
    // onDone carries no value, so the 100 must come from the wiring in the file.
    board->onDone.Invoke(); // no component named: every one that declares Add
    EXPECT_EQ(counter->received, (std::vector<int>{5, 100}));
}

TEST_F(Playground, PlaysHeadlessUnderInjectedTaps) {
    // The world takes ownership, and the raw pointer is kept only to queue taps.
    auto* taps = world.AddSystem(std::make_unique<TapInjector>());
    auto* counter = Get<TestCounter>(world, "Board");
    auto* spawner = Get<TestSpawner>(world, "Spawner");
    Object* stars = world.Find("Stars");

    // Tap only queues the point; the buttons see it in the input phase of the next Step.
    taps->Tap({-3, 0.5f}); // the button
    world.Step(1 / 60.f);
    EXPECT_EQ(counter->total, 1);
    ASSERT_EQ(spawner->spawned.size(), 1u);
    Object* spawned = spawner->spawned[0].Get();
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->Parent(), stars);
    EXPECT_EQ(spawned->Position(), (Vec3{5, 0, 0}));

    // The star was spawned at (5, 0, 0), so this hits its centre. The zero total on Star1 shows
    // that the copy's wiring did not lead to another star.
    taps->Tap({5, 0}); // the new star: its button fires its own glow into its own counter
    world.Step(1 / 60.f);
    EXPECT_EQ(spawned->GetComponent<TestCounter>()->received, (std::vector<int>{3}));
    EXPECT_EQ(world.Find("Star1")->GetComponent<TestCounter>()->total, 0);

    taps->Tap({-7, -4}); // nothing there
    // With the step in SetUp and the two taps, 33 frames or 0.55 s have been played, a little over
    // the half second. In the list below, 1 is from the first tap and 100 from the timer; a hit by
    // the stray tap would have added an entry.
    for (int i = 0; i < 30; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(counter->received, (std::vector<int>{1, 100})) << "the timer fired once after half a second";
}

TEST_F(Playground, CopiesOfALoadedTemplateEachPointIntoThemselves) {
    TemplateRef star = templates.Get("Star");
    ASSERT_TRUE(star);
    // Two copies straight from the world, without a scene file or spawner, so the pointing inwards
    // must come from instantiation itself.
    Object* a = world.Instantiate(*star, Vec3{10, 0, 0});
    Object* b = world.Instantiate(*star, Vec3{20, 0, 0});
    for (Object* copy : {a, b}) {
        Object* glow = copy->Find("Glow");
        ASSERT_TRUE(glow);
        EXPECT_EQ(copy->GetComponent<TestGadget>()->buddy.Get(), glow);
        EXPECT_EQ(copy->GetComponent<TestGadget>()->counter.Get(), copy->GetComponent<TestCounter>());
        EXPECT_EQ(glow->GetComponent<TestGadget>()->counter.Get(), copy->GetComponent<TestCounter>());
    }
    // Runs the whole chain inside one copy, from button to glow to counter. The zero on b shows
    // that event targets are held per copy, not shared through the template.
    a->GetComponent<TestButton>()->onTap.Invoke();
    EXPECT_EQ(a->GetComponent<TestCounter>()->total, 3);
    EXPECT_EQ(b->GetComponent<TestCounter>()->total, 0);
}

} // namespace
