// The washing machine, in the coloured wash (the white one is the same
// machine with other clothes): door, drum, closing, detergent, power.
#include "games/laundry/buong_giat.h"
#include "games/laundry/do_nuoc_giat.h"
#include "games/laundry/dong_may_giat.h"
#include "games/laundry/mo_may_giat.h"
#include "games/laundry/on_giat.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_player.h"
#include "tests/games/laundry/laundry_fixture.h"

namespace laundrytest {
namespace {

// Takes the washing machine through its fixed order: door open, four garments into the drum, door
// shut, detergent poured, power pressed to start and again to stop. Finishing one step enables the
// component of the next, often after a delay, so the helpers OpenDoor, LoadDrum, CloseDoor and
// Pour have to be called in that order. Progress is read from the drum's Count, the bottle's Count
// and the power button's bat flag. The delays are timed from the moment a condition first holds,
// with a small tolerance for the frame length.
const std::string W = "WashColour/";
const char* const kClothes[] = {"Shirt", "Jeans", "Scarf", "Dress"};

class LaundryWashing : public LaundryScene {
protected:
    void SetUp() override {
        LaundryScene::SetUp();
        StartWash("WashColour");
    }
    BuongGiat* Drum() { return Get<BuongGiat>(W + "Machine/Drum"); }
    // Has to wait out the 2 s before the door's hint, since an earlier press is ignored. Callers
    // then run another 1.05 s, by which time the closed door is gone, before they load the drum.
    void OpenDoor() {
        Run(2.05f);
        finger.Tap(At(W + "DoorClosed"));
    }
    // Each garment into the drum, waiting out the drum's 1.3 s between them.
    void LoadDrum() {
        for (const char* garment : kClothes) {
            finger.Down(At(W + garment));
            finger.MoveTo(At(W + "Machine/Drum"));
            finger.Up();
            Run(1.3f);
        }
    }
    // Needs a full drum. The 0.35 s outlast the 0.3 s the door waits after the fourth garment, and
    // the 1.05 s outlast the 1 s until the bottle wakes.
    void CloseDoor() {
        Run(0.35f);
        finger.Tap(At(W + "DoorOpen"));
        Run(1.05f);
    }
    // The bottle over the tray for `seconds`, held.
    void Pour(float seconds) {
        // The finger is still down on return, so the caller can look at the pouring bottle and
        // must lift it before the next press.
        finger.Down(At(W + "Bottle"));
        finger.MoveTo(At(W + "Machine/KhayDoBotGiatMo"), 0.1f);
        Run(seconds);
    }
};

TEST_F(LaundryWashing, EachStepOfTheMachineWaitsForTheOneBefore) {
    EXPECT_FALSE(Get<dongmaygiat>(W + "DoorOpen")->Enabled());
    EXPECT_FALSE(Get<DoNuocGiat>(W + "Bottle")->Enabled());
    EXPECT_FALSE(Get<OnGiat>(W + "Machine/Power")->Enabled());

    // The door takes no press before its hint, then one.
    Run(1.0f);
    finger.Tap(At(W + "DoorClosed"));
    EXPECT_FALSE(Shown(W + "DoorOpen"));
    Run(1.05f);
    EXPECT_TRUE(Shown(W + "DoorHint"));
    EXPECT_TRUE(AreaOn(W + "Machine/Drum")) << "the drum opens at 2 s";
    finger.Tap(At(W + "DoorClosed"));
    EXPECT_TRUE(Shown(W + "DoorOpen"));
    // Two taps have been made by now, and a single click shows that the early one was ignored.
    EXPECT_EQ(game.sounds.Count("laundry_click@Loa1"), 1);
    for (const char* garment : kClothes) EXPECT_TRUE(AreaOn(W + garment)) << garment;
    Run(1.05f);
    EXPECT_EQ(Find(W + "DoorClosed"), nullptr);

    // The drum: one garment every 1.3 s.
    finger.Down(At(W + "Shirt"));
    finger.MoveTo(At(W + "Machine/Drum"));
    EXPECT_FALSE(AreaOn(W + "Machine/Drum"));
    EXPECT_FALSE(Shown(W + "DrumGlow"));
    finger.Up();
    finger.Down(At(W + "Jeans"));
    finger.MoveTo(At(W + "Machine/Drum"), 0.1f);
    finger.Up();
    // A garment that was taken would be found under Machine/Drum instead of at this path.
    EXPECT_NE(Find(W + "Jeans"), nullptr) << "the busy drum does not take a second garment";
    Run(1.3f);
    EXPECT_EQ(Drum()->Count, 1);
    EXPECT_NE(Find(W + "Machine/Drum/Shirt"), nullptr);
    EXPECT_NEAR(Find(W + "Machine/Drum/Shirt")->LocalScale().x, 0.7f, 1e-4f);
    for (const char* garment : {"Jeans", "Scarf", "Dress"}) {
        finger.Down(At(W + garment));
        finger.MoveTo(At(W + "Machine/Drum"));
        finger.Up();
        // Of the three names only Dress starts with D; its wait is left out so that the moment the
        // count reaches 4 is not run past.
        if (garment[0] != 'D') Run(1.3f);
    }
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return Drum()->Count == 4; }, 2));
    const double full = Now();
    EXPECT_FALSE(Get<dongmaygiat>(W + "DoorOpen")->Enabled()) << "the door waits 0.3 s after the fourth";
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return Get<dongmaygiat>(W + "DoorOpen")->Enabled(); }, 1));
    EXPECT_NEAR(Now() - full, 0.3, 0.04);
    EXPECT_TRUE(AreaOn(W + "DoorOpen"));

    // The bottle and the button still sleep; closing wakes the bottle 1 s later.
    finger.Tap(At(W + "DoorOpen"));
    EXPECT_TRUE(Shown(W + "DoorShut"));
    EXPECT_FALSE(AreaOn(W + "DoorOpen"));
    EXPECT_FALSE(Get<DoNuocGiat>(W + "Bottle")->Enabled());
    Run(1.05f);
    EXPECT_TRUE(Get<DoNuocGiat>(W + "Bottle")->Enabled());
    EXPECT_TRUE(AreaOn(W + "Bottle"));
    EXPECT_EQ(Find(W + "DoorOpen"), nullptr);
    EXPECT_FALSE(Get<OnGiat>(W + "Machine/Power")->Enabled());
}

TEST_F(LaundryWashing, TheDetergentCountsItsStepsOverTheTrayAcrossLiftOffs) {
    OpenDoor();
    Run(1.05f);
    LoadDrum();
    CloseDoor();
    DoNuocGiat* bottle = Get<DoNuocGiat>(W + "Bottle");
    const engine::Vec2 home = At(W + "Bottle");

    Pour(1.0f);
    const int first = bottle->Count;
    // A physics step is 0.02 s, so 1 s over the tray gives about 50 steps, and the end of the 0.1
    // s move there can add a few.
    EXPECT_GE(first, 48);
    EXPECT_LE(first, 56);
    EXPECT_NEAR(Find(W + "Bottle")->Rotation(), DoNuocGiat::kTipDegrees, 1) << "tipped to pour";
    EXPECT_TRUE(Shown(W + "Bottle/Stream"));
    EXPECT_FALSE(Shown(W + "Bottle/Cap"));
    // Off the tray, still held: it stands up again and keeps its count.
    finger.MoveTo(home, 0.1f);
    Run(0.35f);
    EXPECT_NEAR(Find(W + "Bottle")->Rotation(), 0, 0.5f);
    EXPECT_FALSE(Shown(W + "Bottle/Stream"));
    EXPECT_EQ(bottle->Count, first);
    finger.Up();
    Run(0.35f);
    EXPECT_TRUE(AreaOn(W + "Bottle"));
    EXPECT_TRUE(Shown(W + "Bottle/Cap"));

    Pour(1.0f);
    EXPECT_GT(bottle->Count, first + 45);
    finger.Up();
    Run(0.35f);
    // Two pours come to roughly 100 to 110 steps, still short of the 150 that wake the button.
    EXPECT_FALSE(Get<OnGiat>(W + "Machine/Power")->Enabled());

    Pour(2.0f); // more than the rest: the step that reaches 150 ends it
    // At least 48 + 46 = 94 steps are already counted, so at most 56 are left, while 2 s would
    // give about 100. Exact equality shows that the counting stops at the limit.
    EXPECT_EQ(bottle->Count, DoNuocGiat::kPourSteps);
    EXPECT_TRUE(bottle->Done());
    EXPECT_FALSE(AreaOn(W + "Bottle")) << "the bottle stays asleep";
    EXPECT_TRUE(Get<OnGiat>(W + "Machine/Power")->Enabled());
    EXPECT_EQ(Get<engine::SpriteRenderer>(W + "Machine/KhayDoBotGiatMo")->sprite, bottle->khaydong);
    finger.Up();
    Run(0.5f);
    // Even the finished bottle goes home when it is let go, but its area stays off.
    EXPECT_NEAR(At(W + "Bottle").x, home.x, 0.01f);
    EXPECT_NEAR(Find(W + "Bottle")->Rotation(), 0, 0.5f);
    EXPECT_FALSE(AreaOn(W + "Bottle"));
}

TEST_F(LaundryWashing, ThePowerButtonStartsTheRunThenStopsItThenIsInert) {
    OpenDoor();
    Run(1.05f);
    LoadDrum();
    CloseDoor();
    DoNuocGiat* bottle = Get<DoNuocGiat>(W + "Bottle");
    // The full pour takes 150 steps of 0.02 s, about 3 s, so the wait is raised to 4 s from the
    // default 0.5 s.
    ASSERT_TRUE(DragUntil(W + "Bottle", At(W + "Machine/KhayDoBotGiatMo"), [&] { return bottle->Done(); }, 0.3f, 4));
    const double poured = Now();
    finger.Up();
    OnGiat* power = Get<OnGiat>(W + "Machine/Power");
    auto* spin = Find(W + "Machine/Drum")->GetComponent<engine::Animator>();
    auto* hum = Find(W + "Machine/Power")->GetComponent<engine::AudioPlayer>();
    // The button's component is enabled as soon as the pouring ends, but its contact area follows
    // only 1.5 s later.
    EXPECT_FALSE(AreaOn(W + "Machine/Power"));
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return AreaOn(W + "Machine/Power"); }, 2));
    EXPECT_NEAR(Now() - poured, 1.5, 0.04);
    EXPECT_TRUE(Shown(W + "PowerHint"));

    finger.Tap(At(W + "Machine/Power"));
    EXPECT_TRUE(spin->Enabled()) << "the drum turns";
    EXPECT_TRUE(hum->Enabled());
    EXPECT_EQ(Get<engine::SpriteRenderer>(W + "Machine/Power")->sprite, power->Imgtat);
    EXPECT_FALSE(Shown(W + "PowerHint"));
    const double started = Now();
    Run(1.0f);
    finger.Tap(At(W + "Machine/Power")); // during the run: nothing
    EXPECT_TRUE(spin->Enabled());
    EXPECT_FALSE(power->bat);
    // bat turns true when the run is over, and from then on a press stops the machine. The time is
    // still measured from the first press, so a tap in between that restarted the run would fail
    // the check below.
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return power->bat; }, 3));
    EXPECT_NEAR(Now() - started, OnGiat::kRunSeconds, 0.04);
    EXPECT_TRUE(AreaOn(W + "Machine/Power"));
    EXPECT_EQ(game.sounds.Count("laundry_done@Loa1"), 1);

    finger.Tap(At(W + "Machine/Power"));
    EXPECT_FALSE(spin->Enabled()) << "the drum stops";
    EXPECT_FALSE(hum->Enabled());
    EXPECT_EQ(Get<engine::SpriteRenderer>(W + "Machine/Power")->sprite, power->ImgBat);
    EXPECT_FALSE(AreaOn(W + "Machine/Power"));
    const double stopped = Now();
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return Find("SwitchColour")->ActiveSelf(); }, 2));
    EXPECT_NEAR(Now() - stopped, 1.0, 0.04);
    Run(1.0f);
    // A third press that started the machine again would put the Imgtat sprite back.
    finger.Tap(At(W + "Machine/Power"));
    EXPECT_EQ(Get<engine::SpriteRenderer>(W + "Machine/Power")->sprite, power->ImgBat) << "inert after the second press";
}

} // namespace
} // namespace laundrytest
