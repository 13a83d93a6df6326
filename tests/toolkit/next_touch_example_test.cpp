// The example of docs/engine.md ("What to touch next"), compiled and run: a
// stage marks a lid to tap, then a sponge to drag onto a plate, and clears
// its marks when it is done; the sponge says when it cannot be taken.
#include <gtest/gtest.h>

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/render_system.h"
#include "toolkit/next_touch.h"

namespace {

// ---- the example ----------------------------------------------------------

// A sponge on its way back to its place does not react to the finger.
class Sponge : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(Sponge, engine::Component)
public:
    bool goingHome = false;
    bool ReadyForTouch() const override { return !goingHome; }
};

class WashStage : public engine::Component {
    ENGINE_COMPONENT(WashStage, engine::Component)
public:
    engine::Handle<engine::Object> lid, sponge, plate;

    void OnStart() override { toolkit::NextTouch::Tap(*this, *lid); }
    void LidOpened() {
        toolkit::NextTouch::Clear(*this);
        toolkit::NextTouch::Drag(*this, *sponge, *plate);
    }
    void PlateClean() { toolkit::NextTouch::Clear(*this); }
};

// ---------------------------------------------------------------------------

} // namespace

ENGINE_DEFINE_COMPONENT(Sponge)
void Sponge::Describe(engine::TypeBuilder<Sponge>&) {}
ENGINE_DEFINE_COMPONENT(WashStage)
void WashStage::Describe(engine::TypeBuilder<WashStage>&) {}

namespace {

TEST(DocsExample, NextTouch) {
    engine::World world;
    world.MakeCurrent();
    world.CreateScene("kitchen");
    engine::RenderSystem::Of(world).SetScreenSize(1280, 768);
    auto thing = [&](const char* name, engine::Vec2 at) {
        engine::Object* o = world.CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::BoxArea>();
        return o;
    };
    engine::Object* lid = thing("Lid", {-3, 1});
    engine::Object* sponge = thing("Sponge", {4, -1});
    engine::Object* plate = thing("Plate", {0, -2});
    auto* wet = sponge->AddComponent<Sponge>();
    auto* stage = world.CreateObject("Stage")->AddComponent<WashStage>();
    stage->lid = lid;
    stage->sponge = sponge;
    stage->plate = plate;
    auto run = [&](float s) {
        for (int i = 0; i < int(s * 60); ++i) world.Step(1.0f / 60);
    };

    run(toolkit::NextTouch::kDefaultIdleSeconds + 0.2f);
    ASSERT_TRUE(toolkit::NextTouch::Hinted(world));
    EXPECT_EQ(toolkit::NextTouch::Hinted(world)->item, lid);

    stage->LidOpened();
    wet->goingHome = true;
    run(toolkit::NextTouch::kDefaultIdleSeconds + 0.2f);
    EXPECT_FALSE(toolkit::NextTouch::Hinted(world)) << "the sponge cannot be taken yet";
    wet->goingHome = false;
    run(toolkit::NextTouch::kDefaultIdleSeconds + 0.2f);
    ASSERT_TRUE(toolkit::NextTouch::Hinted(world));
    EXPECT_EQ(toolkit::NextTouch::Hinted(world)->target, plate);

    stage->PlateClean();
    run(1);
    EXPECT_FALSE(toolkit::NextTouch::Hinted(world));
    EXPECT_EQ(toolkit::NextTouch::Count(world), 0);
}

} // namespace
