// The engine's rules that the chores stages stand on, one test each: when
// destruction takes effect, what hidden objects keep doing, contacts,
// presses, the two start hooks, handles, colour, rotation, tweens on one
// property and the physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"
#include "platform/input/pointer_event.h"
#include "platform/physics/contact_area.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "tests/games/chores/chores_world.h"

namespace {

using engine::Handle;
using engine::Object;

// Notes what reaches it.
struct Probe : engine::Component {
    std::vector<std::string> heard;
    int stays = 0, physicsSteps = 0, enables = 0, starts = 0;
    void OnEnable() override { ++enables; }
    void OnStart() override { ++starts; }
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnContactEnter(engine::ContactArea& o) override { heard.push_back("enter " + o.GetObject().Name()); }
    void OnContactStay(engine::ContactArea&) override { ++stays; }
    void OnContactExit(engine::ContactArea& o) override { heard.push_back("exit " + o.GetObject().Name()); }
    void OnPointerDown(const engine::PointerEvent&) override { heard.push_back("down"); }
    void OnPointerDrag(const engine::PointerEvent&) override { heard.push_back("drag"); }
    void OnPointerUp(const engine::PointerEvent&) override { heard.push_back("up"); }
};

class EngineRules : public ::testing::Test, public chorestest::ChoresWorld {};

// A step that destroys its own object and then hands over still hands
// over: destruction waits for the end of the frame. Destroying again, or an
// empty handle, does nothing.
TEST_F(EngineRules, DestructionWaitsForTheEndOfTheFrame) {
    Handle<Object> self = Make("SoapBowl"), next = Make("Next", nullptr, false);
    auto* owner = self->AddComponent<Probe>();
    owner->StartRoutine([](Handle<Object> me, Handle<Object> then) -> engine::Routine {
        co_await engine::Wait(0.1f);
        me->GetWorld()->Destroy(me.Get());
        me->GetWorld()->Destroy(me.Get());
        then->SetActive(true);
    }(self, next));
    For(0.15f);
    EXPECT_FALSE(self);
    EXPECT_TRUE(next->ActiveSelf());
    Handle<Object> none;
    EXPECT_NO_FATAL_FAILURE(world.Destroy(none.Get()));
}

TEST_F(EngineRules, RoutinesGoOnWhileTheirObjectIsHidden) {
    Object* o = Make("Hidden");
    Handle<Object> flag = Make("Flag", nullptr, false);
    o->AddComponent<Probe>()->StartRoutine([](Handle<Object> f) -> engine::Routine {
        co_await engine::Wait(0.5f);
        f->SetActive(true);
    }(flag));
    o->SetActive(false);
    For(0.6f);
    EXPECT_TRUE(flag->ActiveSelf());
}

// An area switched on over another gives enter; every step of the contact,
// the first included, is a stay; z does not count; switching off gives exit.
TEST_F(EngineRules, ContactsStartOnEnableCountEveryStepAndEndOnDisable) {
    Object* bowl = WithArea("Bowl", {0, 0, 0});
    auto* probe = bowl->AddComponent<Probe>();
    Object* bottle = WithArea("ChaiDau", {0.5f, 0, 10}, false);
    auto* other = bottle->AddComponent<Probe>();
    Frames(1);
    bottle->GetComponent<engine::ContactArea>()->SetEnabled(true);
    const int before = probe->physicsSteps;
    For(0.5f);
    const int steps = probe->physicsSteps - before;
    EXPECT_EQ(probe->heard, std::vector<std::string>{"enter ChaiDau"});
    EXPECT_EQ(other->heard, std::vector<std::string>{"enter Bowl"}) << "both sides hear";
    EXPECT_EQ(probe->stays, steps);
    bottle->GetComponent<engine::ContactArea>()->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(probe->heard.back(), "exit ChaiDau");
}

// A press goes to what is drawn on top, not to what is nearer in z; drag
// and up go to the pressed object; destroyed while held, it hears no more.
TEST_F(EngineRules, PressesFollowDrawOrderAndLetGoOfADestroyedObject) {
    engine::RenderSystem::Of(world);
    Object* below = WithArea("Counter", {0, 0, 0});
    below->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(1);
    auto* counter = below->AddComponent<Probe>();
    Object* lifted = WithArea("Bowl", {0, 0, 10});
    lifted->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(15);
    auto* bowl = lifted->AddComponent<Probe>();
    finger.Down({0, 0});
    finger.MoveTo({3, 0});
    auto presses = [](const Probe* p) {
        int n = 0;
        for (const std::string& h : p->heard) n += h == "down" || h == "drag" || h == "up";
        return n;
    };
    EXPECT_EQ(presses(counter), 0);
    ASSERT_GE(bowl->heard.size(), 2u);
    EXPECT_EQ(bowl->heard[0], "down");
    EXPECT_EQ(bowl->heard[1], "drag");
    Handle<Object> gone = lifted;
    world.Destroy(lifted);
    finger.MoveTo({4, 0});
    finger.Up();
    EXPECT_FALSE(gone);
    EXPECT_EQ(presses(counter), 0) << "nothing passes on to what lies below";
}

// The activation hook runs on every activation, an ancestor's too; the
// start hook waits for the component to be enabled and runs once.
TEST_F(EngineRules, ActivationRunsEveryTimeAndTheStartWaitsForTheEnable) {
    Object* root = Make("Stage", nullptr, false);
    Object* child = Make("Hand", root);
    auto* probe = child->AddComponent<Probe>();
    probe->SetEnabled(false);
    auto* always = child->AddComponent<Probe>();
    root->SetActive(true);
    Frames(1);
    root->SetActive(false);
    root->SetActive(true);
    Frames(1);
    EXPECT_EQ(always->enables, 2);
    EXPECT_EQ(always->starts, 1);
    EXPECT_EQ(probe->starts, 0) << "disabled: no start yet";
    probe->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(probe->starts, 1);
}

TEST_F(EngineRules, HandlesReadEmptyOnceTheirTargetIsGone) {
    Object* o = Make("Hand");
    Handle<Object> h = o;
    Handle<Probe> c = o->AddComponent<Probe>();
    world.Destroy(o);
    EXPECT_TRUE(h) << "until the end of the frame";
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(c);
    EXPECT_EQ(h.Get(), nullptr);
}

TEST_F(EngineRules, ColourKeepsValuesOutsideZeroToOne) {
    auto* s = Make("Water")->AddComponent<engine::SpriteRenderer>();
    s->SetAlpha(0);
    for (int i = 0; i < 400; ++i) s->SetAlpha(s->Alpha() + 0.0075f);
    EXPECT_NEAR(s->Alpha(), 3.0f, 1e-3);
}

// "To 720" is two full turns from where it is; a zero z scale is allowed.
TEST_F(EngineRules, RotationTweensTakeDegreesLiterallyAndZeroScaleIsSafe) {
    Object* o = Make("Bowl");
    Object* child = Make("Dirt", o);
    child->SetLocalPosition({0.5f, 0, 0});
    engine::Tween::LocalRotate(o, 720, 0.3f).SetEase(engine::Ease::Linear);
    engine::Tween::Scale(o, engine::Vec3{0.7f, 0.7f, 0}, 0.3f).SetEase(engine::Ease::Linear);
    For(0.15f);
    EXPECT_NEAR(o->LocalRotation(), 360, 20);
    For(0.2f);
    EXPECT_FLOAT_EQ(o->LocalRotation(), 720);
    EXPECT_NEAR(child->Position().x, 0.35f, 1e-4);
    EXPECT_FLOAT_EQ(o->LocalScale().z, 0);
}

TEST_F(EngineRules, TweensOnOnePropertyApplyInTheOrderTheyWereMade) {
    Object* o = Make("Bottle");
    engine::Tween::LocalRotate(o, 40, 0.3f);
    engine::Tween::LocalRotate(o, 0, 0.3f); // the later one writes last
    For(0.4f);
    EXPECT_FLOAT_EQ(o->LocalRotation(), 0);
}

// Physics steps are 0.02 s whatever the frame: a long frame holds several.
TEST_F(EngineRules, ThePhysicsStepIsFixedAndSetByTheWorld) {
    auto* probe = Make("Counter")->AddComponent<Probe>();
    Frames(1);
    probe->physicsSteps = 0;
    world.Step(0.1f);
    EXPECT_EQ(probe->physicsSteps, 5);
    world.SetFixedDeltaTime(0.05f);
    probe->physicsSteps = 0;
    world.Step(0.1f);
    EXPECT_EQ(probe->physicsSteps, 2);
    world.SetFixedDeltaTime(0.02f);
}

} // namespace
