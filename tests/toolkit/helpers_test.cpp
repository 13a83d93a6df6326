// The toolkit's animation, effect and single-instance helpers on a small
// world, on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/canvas.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "toolkit/box_helper.h"
#include "toolkit/clock.h"
#include "toolkit/effect_helpers.h"
#include "toolkit/extentds.h"
#include "toolkit/mono_singleton.h"
#include "toolkit/motion_helpers.h"
#include "toolkit/ui_animation.h"

namespace {

// A bare MonoSingleton to test with. Its instance and its shuttingDown flag are static, so they
// outlive the world of a single test; that is why the fixture resets them on both sides of each
// test.
class Keeper : public MonoSingleton<Keeper> {
    ENGINE_COMPONENT(Keeper, MonoSingleton<Keeper>)
};

} // namespace

ENGINE_DEFINE_COMPONENT(Keeper)
void Keeper::Describe(engine::TypeBuilder<Keeper>&) {}

namespace {

class HelpersTest : public ::testing::Test {
protected:
    // The world is made current and given a scene before a test creates objects in it. The reset
    // clears what an earlier user of Keeper in the same process may have left.
    void SetUp() override {
        world.MakeCurrent();
        world.CreateScene("scene");
        Keeper::ResetForRun();
    }
    // The singleton test ends with shuttingDown set, and without this reset the flag would carry
    // over into whatever runs next.
    void TearDown() override { Keeper::ResetForRun(); }
    void Run(float seconds) {
        // The time is rounded to whole frames: 0.55 s gives 33. Without the added half, a product
        // that lands just under a whole number in single precision would lose a frame.
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) world.Step(1.0f / 60);
    }
    engine::World world;
};

TEST_F(HelpersTest, SingletonDestroyAndQuitLeaveNoInstance) {
    engine::Object* o = world.CreateObject("Keeper");
    Keeper* k = o->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), k);
    world.Destroy(o);
    // The check comes after a step, since Destroy is given a frame to take effect. HasInstance is
    // asked here because Instance may make a new one when there is none.
    world.Step(1.0f / 60);
    EXPECT_FALSE(Keeper::HasInstance());
    // A second, living keeper is made so that the quit has an instance to drop.
    world.CreateObject("Again")->AddComponent<Keeper>();
    world.NotifyQuit();
    EXPECT_EQ(Keeper::Instance(), nullptr); // nothing new is made while quitting
    EXPECT_TRUE(Keeper::shuttingDown);
}

TEST_F(HelpersTest, ShuffleIsASeededPermutation) {
    std::vector<int> base(20);
    for (int i = 0; i < 20; ++i) base[size_t(i)] = i;
    auto shuffled = [&](std::uint64_t seed) {
        // Every call reseeds the shared generator and starts from a fresh copy of base, so the
        // result depends on the seed alone and not on the shuffles before it.
        engine::Rng().Seed(seed);
        auto v = base;
        Extentds::Shuffle(v);
        return v;
    };
    auto a = shuffled(7), b = shuffled(7), c = shuffled(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, base);
    // Sorting gives base back only if no value was lost or doubled. It has to come after the
    // comparisons above, because it destroys the shuffled order.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, base);
    // No elements and one element are the sizes with nothing to swap.
    std::vector<int> empty, one{5};
    Extentds::Shuffle(empty);
    Extentds::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST_F(HelpersTest, ResetTransformationPutsAnObjectBackToRest) {
    engine::Object* parent = world.CreateObject("Parent");
    parent->SetPosition({3, 1, 0});
    engine::Object* o = world.CreateObject("Child", parent);
    o->SetLocalPosition({1, 2, 3});
    o->SetLocalRotation(45);
    o->SetLocalScale(2);
    Extentds::ResetTransformation(*o);
    // The position is reset in world space: with the parent at (3, 1, 0) the child ends at the
    // world's origin, not at its parent's. Rotation and scale are checked as local values.
    EXPECT_EQ(o->Position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(o->LocalRotation(), 0);
    EXPECT_EQ(o->LocalScale(), engine::Vec3::One());
}

TEST_F(HelpersTest, RootCanvasOfNestedCanvasesAndOfNone) {
    engine::Object* outer = world.CreateObject("Outer");
    auto* outerCanvas = outer->AddComponent<engine::Canvas>();
    engine::Object* inner = world.CreateObject("Inner", outer);
    inner->AddComponent<engine::Canvas>();
    engine::Object* button = world.CreateObject("Button", inner);
    // The canvas nearest to the button is Inner's, so a search that stopped at the first canvas it
    // met would fail here.
    EXPECT_EQ(UIExten::GetRootCanvas(*button), outerCanvas);
    EXPECT_EQ(UIExten::GetRootCanvas(*world.CreateObject("Loose")), nullptr);
}

TEST_F(HelpersTest, SelfRemovalHappensOnTime) {
    auto* autoObj = world.CreateObject("Auto");
    autoObj->AddComponent<AutoDestroy>();
    auto* fx = world.CreateObject("Fx");
    fx->AddComponent<DestroyEffect>();
    // Handles turn false once their object is gone, where the plain pointers would dangle. The
    // runs add up to 1.95, 2.05 and 3.05 s, so the effect goes at about 2 s and the other object
    // within the second after that.
    engine::Handle<engine::Object> a(autoObj), f(fx);
    Run(1.95f);
    EXPECT_TRUE(a && f);
    Run(0.1f);
    EXPECT_FALSE(f);
    EXPECT_TRUE(a);
    Run(1.0f);
    EXPECT_FALSE(a);
}

TEST_F(HelpersTest, EffectFinishPlacesItsEffectAfterTheDelay) {
    auto root = std::make_unique<engine::Object>("Sparkle");
    // The template's root is made outside the world, so Find can only meet a copy that was placed
    // in it.
    auto tpl = std::make_shared<engine::Template>("Sparkle", std::move(root));
    world.BeginConstruction();
    engine::Object* o = world.CreateObject("Target");
    o->SetPosition({2, -1, 0});
    auto* finish = o->AddComponent<EffectFinish>();
    finish->m_FinishFXPB = tpl;
    finish->delay = 0.5f;
    world.EndConstruction();
    Run(0.4f);
    EXPECT_EQ(world.Find("Sparkle"), nullptr);
    Run(0.2f);
    engine::Object* copy = world.Find("Sparkle");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Position(), (engine::Vec3{2, -1, 0}));
}

TEST_F(HelpersTest, AnimLoopFacesTheWayItWalks) {
    world.BeginConstruction();
    engine::Object* o = world.CreateObject("Walker");
    auto* loop = o->AddComponent<AnimLoop>();
    loop->from = {-2, 0, 0};
    loop->to = {2, 0, 0};
    loop->time = 1;
    o->SetLocalPosition(loop->from);
    world.EndConstruction();
    // One leg from -2 to 2 takes 1 s. The checks fall at 0.5 s, mid-leg, at 1.1 s, just after the
    // first turn, and at 2.1 s, just after the second, where an even pace gives x = -1.6.
    Run(0.5f);
    EXPECT_NEAR(o->LocalPosition().x, 0, 0.1f);
    EXPECT_EQ(o->LocalScale().x, 1);
    Run(0.6f);
    EXPECT_EQ(o->LocalScale().x, -1); // turned at the right end
    Run(1.0f);
    EXPECT_EQ(o->LocalScale().x, 1); // and back at the left
    EXPECT_GT(o->LocalPosition().x, -2); // walking right again
    EXPECT_LT(o->LocalPosition().x, -1);
}

TEST_F(HelpersTest, ItemAnimationMovesAfterItsDelayThenReports) {
    world.BeginConstruction();
    engine::Object* o = world.CreateObject("Item");
    auto* item = o->AddComponent<ItemAnimation>();
    item->From = {0, -5, 0};
    item->To = {0, 0, 0};
    item->timeDelay = 0.5f;
    item->timeAnimation = 0.5f;
    int done = 0;
    item->OnComplete.Add([&] { ++done; });
    world.EndConstruction();
    // During the delay the object stays where it was created, at y = 0. It jumps to From only when
    // the move begins, so at 0.55 s it is still below -3.
    Run(0.45f);
    EXPECT_EQ(o->LocalPosition().y, 0); // not moved yet
    Run(0.1f);
    EXPECT_LT(o->LocalPosition().y, -3);
    Run(0.5f);
    EXPECT_NEAR(o->LocalPosition().y, 0, 1e-4);
    EXPECT_EQ(done, 1);
}

TEST_F(HelpersTest, ClockRunsItsRingDownAndStartsAgainFull) {
    world.BeginConstruction();
    engine::Object* root = world.CreateObject("ClockRoot");
    auto* ring = world.CreateObject("Ring", root)->AddComponent<engine::UiImage>();
    auto* clock = world.CreateObject("Clock")->AddComponent<Clock>();
    clock->root = root;
    clock->processImage = ring;
    clock->time = 2;
    world.EndConstruction();
    world.Step(1.0f / 60);
    EXPECT_LT(root->LocalScale().x, 0.2f);
    Run(0.5f);
    EXPECT_NEAR(root->LocalScale().x, 1, 1e-3);
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    // About 2 s have passed and half of the 2 s countdown is gone, so the ring starts to run down
    // about 1 s after the clock is shown.
    Run(1.5f); // half the countdown
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.03f);
    // Shown again mid-run: one countdown, from a full ring.
    clock->GetObject().SetActive(false);
    clock->GetObject().SetActive(true);
    // A countdown left over from the first showing would already have lowered the ring here. The
    // next 3.1 s cover the 2 s countdown and the shrinking of the root.
    Run(1.0f);
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    Run(3.1f);
    EXPECT_NEAR(ring->fillAmount, 0, 1e-4);
    EXPECT_NEAR(root->LocalScale().x, 0, 1e-3);
}

TEST_F(HelpersTest, AnEntranceSlidesInOncePerShowingAndBlocksPresses) {
    world.BeginConstruction();
    engine::Object* o = world.CreateObject("Panel");
    o->SetLocalPosition({100, 0, 0});
    o->AddComponent<engine::UiImage>();
    auto* button = o->AddComponent<engine::UiButton>();
    auto* entrance = o->AddComponent<UIActivedAnimation>();
    entrance->moveTo = {0, -300, 0};
    world.EndConstruction();
    world.Step(1.0f / 60);
    EXPECT_FALSE(button->IsInteractable());
    // Despite its name, moveTo gives the height the panel comes from: it starts near -300 and
    // slides to the place the scene gave it.
    EXPECT_LT(o->LocalPosition().y, -250);
    Run(0.55f);
    EXPECT_EQ(o->LocalPosition(), (engine::Vec3{100, 0, 0}));
    EXPECT_TRUE(button->IsInteractable());
    // Hidden and shown again halfway through: it keeps its place.
    o->SetActive(false);
    o->SetActive(true);
    // At 0.2 s the panel is still on its way. If it took its place anew at each showing, it would
    // come to rest at this halfway point.
    Run(0.2f);
    o->SetActive(false);
    o->SetActive(true);
    Run(0.6f);
    EXPECT_EQ(o->LocalPosition(), (engine::Vec3{100, 0, 0}));
}

TEST_F(HelpersTest, AButtonPunchSettlesBackToItsSize) {
    world.BeginConstruction();
    engine::Object* o = world.CreateObject("Button");
    o->AddComponent<engine::UiImage>();
    auto* button = o->AddComponent<engine::UiButton>();
    o->AddComponent<UIAnimation>();
    world.EndConstruction();
    world.Step(1.0f / 60);
    button->Click();
    // A quarter of a second falls inside the punch, and 0.6 s falls after it. The test only clicks
    // the button, so UIAnimation has to hear the press from the button on its own object.
    Run(0.25f);
    EXPECT_NE(o->LocalScale().x, 1);
    Run(0.35f);
    EXPECT_EQ(o->LocalScale(), engine::Vec3::One());
}

TEST_F(HelpersTest, BoxHelperSwitchesItsAreasOnAfterASecond) {
    world.BeginConstruction();
    std::vector<engine::BoxArea*> areas;
    auto* helper = world.CreateObject("Helper")->AddComponent<BoxHelper>();
    for (int i = 0; i < 2; ++i) {
        engine::Object* o = world.CreateObject("Box" + std::to_string(i));
        areas.push_back(o->AddComponent<engine::BoxArea>());
        areas.back()->SetEnabled(false);
        // The helper is given the objects, not their areas, and has to find each area itself. The
        // checks at 0.9 s and 1.1 s enclose the one second.
        helper->m_ParentBox2D.emplace_back(o);
    }
    world.EndConstruction();
    Run(0.9f);
    EXPECT_FALSE(areas[0]->Enabled());
    Run(0.2f);
    EXPECT_TRUE(areas[0]->Enabled() && areas[1]->Enabled());
}

} // namespace
