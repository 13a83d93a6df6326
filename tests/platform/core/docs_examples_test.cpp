// The examples docs/engine.md shows, compiled and run so they cannot rot.
// Keep each example as short as the page shows it; the page names the test.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/memory_source.h"
#include "platform/core/routine.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "tests/support/world_frames.h"

namespace docs {

// ---- writing a component -------------------------------------------------

// A windmill's sails: they turn while the wind blows.
class Sails : public engine::Component {
    ENGINE_COMPONENT(Sails, engine::Component)
public:
    float degreesPerSecond = 90;   // a field: scene data may set it
    void OnUpdate() override {
        engine::Object& o = GetObject();
        o.SetLocalRotation(o.LocalRotation() + degreesPerSecond * engine::DeltaTime());
    }
    void Calm() { degreesPerSecond = 0; }
};

// In the component's .cpp:
ENGINE_DEFINE_COMPONENT(Sails)
void Sails::Describe(engine::TypeBuilder<Sails>& t) {
    t.Field("degreesPerSecond", &Sails::degreesPerSecond)
        .Operation("Calm", [](Sails& s) { s.Calm(); }); // a named operation: events and SendTo reach it
}

// ---- writing a routine ------------------------------------------------

// A plot that grows a flower: seeded at once, a sprout after 1.5 s, a
// flower on the frame after the child waters it.
class Plot : public engine::Component {
public:
    std::string state = "bare";
    bool watered = false;

    engine::Routine Grow() {
        state = "seeded";                                   // runs inside StartRoutine
        co_await engine::Wait(1.5f);                        // scaled game time
        state = "sprout";
        co_await engine::Until([this] { return watered; }); // checked every frame
        co_await Bloom();                                   // runs inside this one
    }
    engine::Routine Bloom() {
        co_await engine::NextFrame();
        state = "flower";
    }
};

} // namespace docs

namespace {

using testsupport::StepFor;
using testsupport::StepFrames;

TEST(DocsExamples, AComponentFromSceneData) {
    engine::RegisterType<docs::Sails>();
    engine::MemorySource files;
    files.Put("scenes/hill.json", R"({
        "scene": "hill",
        "objects": [{"name": "Windmill", "components": [{"type": "Sails", "degreesPerSecond": 45}]}]
    })");
    engine::TemplateLibrary templates(files);
    engine::SceneFileLoader scenes(files, templates);
    engine::World world;
    world.SetSceneLoader(&scenes);
    world.LoadScene("hill");
    StepFrames(world, 1); // the load takes effect at the end of this frame

    engine::Object* mill = world.Find("Windmill");
    ASSERT_TRUE(mill);
    StepFor(world, 2);
    EXPECT_NEAR(mill->LocalRotation(), 90, 1);

    engine::SendTo(*mill, "Calm");
    StepFor(world, 1);
    EXPECT_NEAR(mill->LocalRotation(), 90, 1);
}

TEST(DocsExamples, ARoutine) {
    engine::World world;
    world.CreateScene("garden");
    auto* plot = world.CreateObject("Plot")->AddComponent<docs::Plot>();

    plot->StartRoutine(plot->Grow());
    EXPECT_EQ(plot->state, "seeded");
    StepFor(world, 1.4f);
    EXPECT_EQ(plot->state, "seeded");
    StepFor(world, 0.2f);
    EXPECT_EQ(plot->state, "sprout");
    StepFor(world, 3);
    EXPECT_EQ(plot->state, "sprout") << "waits for the water however long it takes";

    plot->watered = true;
    StepFrames(world, 1); // Until sees it and starts Bloom, which waits a frame
    EXPECT_EQ(plot->state, "sprout");
    StepFrames(world, 1);
    EXPECT_EQ(plot->state, "flower");
    EXPECT_EQ(world.Routines().Count(), 0u) << "a finished routine is gone";
}

} // namespace
