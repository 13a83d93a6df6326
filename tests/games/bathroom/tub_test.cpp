// The bathtub: the teddy's sponge, the cleaner bottle, the sponge that
// foams and scrubs, and the shower that rinses the foam patches away.
#include <gtest/gtest.h>

#include "games/bathroom/basin.h"
#include "games/bathroom/tub.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "tests/games/bathroom/bathroom_play.h"
#include "toolkit/next_touch.h"
#include "platform/input/input_system.h"

namespace {

using bathtest::At;

// Plays the bathtub through a chain of helpers, each of which needs the state the one before it
// leaves: the teddy's sponge is taken, the bottle opened, the cleaner poured until the sponge has
// foamed, the patches scrubbed, and then the shower rinses them. FoamSponge runs the first three
// steps together. The tests enter the chain where they need to and read the components' counters,
// whose delays are checked by stepping to just before and just after them.
class Tub : public bathtest::BathroomPlay {
protected:
    BotBien* Sponge() { return Obj("Tub/Sponge")->GetComponent<BotBien>(); }
    BtChaiRuaBonTam* Bottle() { return Obj("Tub/Bottle")->GetComponent<BtChaiRuaBonTam>(); }
    KeoVoiRua* Shower() { return game.Find("Tub/Shower")->GetComponent<KeoVoiRua>(); }

    void TakeTeddysSponge() {
        WaitTouchable("Tub/Teddy/Holder/SmallSponge");
        finger.Tap(At(Obj("Tub/Teddy/Holder/SmallSponge")));
        Step(0.6f);
    }
    void OpenBottle() {
        WaitTouchable("Tub/Bottle");
        finger.Tap(At(Obj("Tub/Bottle")));
        // Waits for the flag and not for a fixed time, because the cap takes about two seconds to
        // open after the tap.
        ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return Bottle()->checkClick; }, 2.5f));
    }
    // Holds the pouring bottle over the sponge until `steps` contact steps are counted.
    void PourOnSponge(int steps) {
        finger.Down(At(Obj("Tub/Bottle")));
        // The spout moves as the bottle tips, and BringTipOver works from its present position, so
        // the tipping must be over first.
        Step(0.3f); // tipped
        BringTipOver(*Obj("Tub/Bottle/NuocRua"), At(Obj("Tub/Sponge")) + engine::Vec2{0, 0.45f});
        // The count is a running total that survives letting go. After a call with 30, a call with
        // kFoamSteps pours only the difference.
        ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return Sponge()->count >= steps; }, 5));
        finger.Up();
    }
    void FoamSponge() {
        TakeTeddysSponge();
        OpenBottle();
        PourOnSponge(BotBien::kFoamedSteps);
        testsupport::StepFrames(game.world, 2);
    }
    void ScrubEveryPatch() {
        finger.Down(At(Obj("Tub/Sponge")));
        // One stroke can scrub patches on its way to another; visiting a scrubbed one again does
        // no harm here, and empty handles are skipped.
        for (const auto& patch : Sponge()->Patches())
            if (patch) BringTipOver(*Obj("Tub/Sponge"), At(patch.Get()));
        finger.Up();
    }
    // Drags the shower's water over each patch in turn.
    void RinseOver(const std::vector<engine::Object*>& patches) {
        finger.Down(At(Obj("Tub/Shower")));
        for (engine::Object* patch : patches) BringTipOver(*Obj("Tub/Shower/XoaBot"), At(patch));
        finger.Up();
    }
    // Gives plain pointers to the patches that still exist. They are good only as long as the
    // patches are, so a test that has let time pass after rinsing asks for a new list.
    std::vector<engine::Object*> PatchObjects() {
        std::vector<engine::Object*> out;
        for (const auto& p : Sponge()->Patches())
            if (p) out.push_back(p.Get());
        EXPECT_FALSE(out.empty());
        if (out.empty()) out.push_back(Obj("Tub/Bathtub")); // keeps a failing test from indexing nothing
        return out;
    }
};

TEST_F(Tub, TheTeddysSpongeIsTouchableAfterTheTeddyArrivesAndIsTakenOnce) {
    engine::Object* small = Obj("Tub/Teddy/Holder/SmallSponge");
    Step(1.0f);
    // A tap at about 1.0 s must do nothing; the 0.55 s that follow carry the time past 1.5 s.
    finger.Tap(At(small));
    EXPECT_EQ(game.sounds.Count("bathroom_pop@Loa1"), 0) << "not touchable before 1.5 s";
    Step(0.55f);
    ASSERT_EQ(toolkit::NextTouch::Ready(game.world).size(), 1u);
    EXPECT_EQ(toolkit::NextTouch::Ready(game.world)[0].item, small);
    EXPECT_TRUE(Active("Tub/TeddyHand"));

    // Two quick taps: the second finds the sponge no longer touchable.
    const engine::Vec2 at = At(small);
    // Both taps use the place noted beforehand, because the first one already sets the sponge
    // moving.
    finger.Tap(at);
    finger.Tap(at);
    EXPECT_EQ(game.sounds.Count("bathroom_pop@Loa1"), 1);
    EXPECT_EQ(game.sounds.Count("bathroom_teddy@Teddy"), 1);
    EXPECT_EQ(small->Parent(), Obj("Tub/Teddy")) << "moved out of its holder once, not to the holder's grandparent";
    EXPECT_FALSE(Active("Tub/TeddyHand"));
    Step(0.55f);
    EXPECT_TRUE(Active("Tub/Sponge"));
    EXPECT_TRUE(Gone("Tub/Teddy"));
}

TEST_F(Tub, TheBottleOpensTwoSecondsAfterItsFirstTapAndStaysTippedWhereItIsLetGo) {
    TakeTeddysSponge();
    EXPECT_TRUE(Bottle()->Enabled()) << "the sponge enables the bottle";
    Step(1.0f);
    EXPECT_TRUE(Active("Tub/Bottle/TapHand"));
    finger.Tap(At(Obj("Tub/Bottle")));
    EXPECT_TRUE(Gone("Tub/Bottle/Glow"));
    Step(0.4f);
    EXPECT_NEAR(At(Obj("Tub/Bottle")).x, At(Obj("Tub/BottleSpot")).x, 0.01f);

    // Earlier taps played this same sound, so the checks below compare with the number reached so
    // far.
    const int pops = game.sounds.Count("bathroom_pop@Loa1");
    finger.Tap(At(Obj("Tub/Bottle")));
    EXPECT_EQ(game.sounds.Count("bathroom_pop@Loa1"), pops) << "presses while the cap opens are ignored";
    EXPECT_FALSE(Bottle()->checkClick);
    // Together with the 0.4 s above this makes 2.1 s since the first tap, just past the opening
    // time.
    Step(1.7f);
    EXPECT_TRUE(Bottle()->checkClick);
    EXPECT_TRUE(Active("Tub/Bottle/NuocRua")) << "the cap is open";

    const engine::Vec2 drop{3.0f, 2.5f};
    finger.Drag(At(Obj("Tub/Bottle")), drop);
    Step(0.5f);
    EXPECT_EQ(game.sounds.Count("bathroom_pop@Loa1"), pops + 1);
    EXPECT_NEAR(Obj("Tub/Bottle")->LocalRotation(), BtChaiRuaBonTam::kPourAngle, 0.01f);
    // The bottle hangs at an offset from the finger, so let go at x = 3.0 it rests at 3.0 +
    // offSet_x.
    EXPECT_NEAR(At(Obj("Tub/Bottle")).x, drop.x + Bottle()->offSet_x, 0.05f) << "no glide home";
}

TEST_F(Tub, TheSpongeKeepsItsCountWhenLiftedOffAndFoamsAtFiftyAndOneHundredFortySteps) {
    TakeTeddysSponge();
    OpenBottle();
    PourOnSponge(30);
    finger.Down(At(Obj("Tub/Bottle")));
    // Moves the bottle three units right and three up, clear of the sponge, so the contact ends
    // before the finger lifts.
    finger.MoveTo(At(Obj("Tub/Bottle")) + engine::Vec2{3, 3});
    finger.Up();
    Step(0.3f);
    EXPECT_FALSE(Active("Tub/Sponge/Splash")) << "the splash stops with the contact";
    const int kept = Sponge()->count;
    EXPECT_GE(kept, 30);
    // The count has to be still below the first threshold, or the foam check after the next pour
    // would show nothing new.
    EXPECT_LT(kept, BotBien::kFoamSteps);
    EXPECT_FALSE(Active("Tub/Sponge/Foam"));

    PourOnSponge(BotBien::kFoamSteps);
    EXPECT_TRUE(Active("Tub/Sponge/Foam")) << "the count went on from where it was";
    // The first threshold only shows the foam; the patches and the scrubbing wait for the second.
    EXPECT_FALSE(Sponge()->checkPlay);
    EXPECT_TRUE(game.world.FindAllWithTag(BathTags::Patch).empty());

    PourOnSponge(BotBien::kFoamedSteps);
    testsupport::StepFrames(game.world, 2);
    EXPECT_TRUE(Sponge()->checkPlay);
    EXPECT_TRUE(Gone("Tub/Bottle/NuocRua"));
    EXPECT_TRUE(Gone("Tub/Sponge/Foam"));
    EXPECT_FALSE(Active("Tub/Sponge/Splash")) << "the splash goes with the cleaner";
    EXPECT_TRUE(Active("Tub/Sponge/DragHand"));
    EXPECT_EQ(Sponge()->Patches().size(), size_t(KeoVoiRua::kPatches));
    // Three more seconds with an unchanged count show that neither the contact nor the foaming
    // starts again.
    Step(3.0f);
    EXPECT_EQ(Sponge()->count, BotBien::kFoamedSteps) << "the foaming ran once";
}

TEST_F(Tub, TheShowerComesOnlyOnceEveryPatchIsScrubbedAndTheSpongeIsPutAway) {
    FoamSponge();
    const auto patches = PatchObjects();
    ASSERT_EQ(patches.size(), size_t(KeoVoiRua::kPatches));
    EXPECT_FALSE(Active("Tub/Shower"));
    finger.Down(At(Obj("Tub/Sponge")));
    for (engine::Object* patch : patches) {
        // A stroke may scrub several patches, so the last can be done before the loop ends. The
        // sponge is then put away and there is nothing left to mark.
        if (!Active("Tub/Sponge")) break;
        // The mark points at a patch still to scrub.
        const auto ready = toolkit::NextTouch::Ready(game.world);
        ASSERT_FALSE(ready.empty());
        ASSERT_NE(ready[0].target, nullptr);
        EXPECT_TRUE(chores::AreasOn(*ready[0].target));
        BringTipOver(*Obj("Tub/Sponge"), At(patch));
        // Checked after every stroke, and in both directions: the shower must be hidden while one
        // patch is left and shown as soon as none is.
        EXPECT_EQ(Active("Tub/Shower"), Sponge()->Scrubbed() == int(patches.size())) << Sponge()->Scrubbed();
    }
    finger.Up();
    EXPECT_EQ(Sponge()->Scrubbed(), int(patches.size()));
    EXPECT_TRUE(Active("Tub/Shower"));
    EXPECT_FALSE(Active("Tub/Sponge"));
    for (engine::Object* p : patches) EXPECT_FALSE(chores::AreasOn(*p)) << "scrubbed patches wait for the water";
}

TEST_F(Tub, TheShowerCountsEachPatchFourSecondsAfterItsWaterAndFinishesAtTheEighth) {
    FoamSponge();
    ScrubEveryPatch();
    ASSERT_TRUE(Active("Tub/Shower"));
    KeoVoiRua* shower = Shower();
    // The static handle names the one shower in use. The basin's tap is the same class and takes
    // this handle later.
    EXPECT_EQ(KeoVoiRua::voiRua.Get(), shower);
    Step(0.75f);
    auto patches = PatchObjects();
    for (engine::Object* p : patches) EXPECT_TRUE(chores::AreasOn(*p)) << "enabled for rinsing 0.7 s after the shower came";

    RinseOver({patches[0]});
    EXPECT_FALSE(Active("Tub/Shower/XoaBot")) << "the water runs only while the shower is held";
    int touched = 0;
    // Water switches a patch's contact areas off at once, long before the patch is counted, so
    // areas that are off tell how many were touched.
    for (engine::Object* p : patches) touched += chores::AreasOn(*p) ? 0 : 1;
    ASSERT_GE(touched, 1);
    // If one pass touched every patch, the shower would finish early and the checks for an
    // unfinished tub could not hold.
    ASSERT_LT(touched, KeoVoiRua::kPatches);
    // The count stays 0 at 3.7 s and takes in all touched patches by 4.1 s, on either side of the
    // four-second delay.
    Step(3.7f);
    EXPECT_EQ(shower->count, 0);
    Step(0.4f);
    EXPECT_EQ(shower->count, touched);
    EXPECT_FALSE(Gone("Tub/Shower"));
    EXPECT_FALSE(game.Find("TubSwitch")->ActiveSelf());

    // The list is taken afresh, which leaves out handles that have become empty since the first
    // rinse.
    RinseOver(PatchObjects());
    Step(4.2f);
    EXPECT_TRUE(game.Find("TubSwitch")->ActiveSelf());
    EXPECT_TRUE(Gone("Tub/Shower"));
    EXPECT_EQ(KeoVoiRua::voiRua.Get(), nullptr);
    EXPECT_TRUE(game.world.FindAllWithTag(BathTags::Patch).empty());
}

// Moves the shower's water on and off a patch at every physics step, so
// one frame holds several starts of the same contact.
class OnOffEveryStep : public engine::Component {
public:
    // Not owned. It and both places must be set before the next world step, since OnPhysicsStep
    // uses them unchecked.
    engine::Object* water = nullptr;
    engine::Vec3 on, off;
    // Starts false and is flipped before use, so the first physics step puts the water on the
    // patch.
    bool over = false;
    void OnPhysicsStep() override {
        over = !over;
        water->SetPosition(over ? on : off);
    }
};

TEST_F(Tub, APatchTouchedSeveralTimesWithinOneFrameCountsOnce) {
    FoamSponge();
    ScrubEveryPatch();
    Step(0.75f);
    engine::Object* water = Obj("Tub/Shower/XoaBot");
    engine::Object* patch = PatchObjects()[0];
    water->GetComponent<engine::CircleArea>()->radius = 0.05f; // this patch alone
    // The water is switched on by hand, without pressing the shower, so that the shuttle alone
    // moves it.
    water->SetActive(true);
    auto* shuttle = Obj("Tub")->AddComponent<OnOffEveryStep>();
    shuttle->water = water;
    shuttle->on = patch->Position();
    shuttle->off = patch->Position() + engine::Vec3{0, 6, 0};
    // The water is on the patch in steps 1, 3 and 5, so this one frame brings three contact
    // starts.
    game.world.Step(0.1f); // five physics steps: on, off, on, off, on
    shuttle->SetEnabled(false);
    water->SetActive(false);
    // Longer than the four-second delay, so if each start were counted the total would by now be
    // 3.
    Step(4.5f);
    EXPECT_EQ(Shower()->count, 1);
}

TEST_F(Tub, APatchCountingAfterTheTubIsDoneReachesNoOtherShower) {
    FoamSponge();
    // A ninth patch, more than the tub needs, apart from the others.
    engine::Object* first = PatchObjects()[0];
    engine::Object* extra = game.world.Instantiate(*first, engine::Vec3{-2.8f, -2.4f, 0}, first->Parent());
    ScrubEveryPatch();
    Step(0.75f);
    // The copy was never scrubbed, so its areas are switched on by hand to let the water touch it.
    chores::SetAreas(extra, true);
    auto patches = PatchObjects();
    RinseOver(patches);
    // Taking the eighth patch's rinse as time 0, the ninth is touched at about 2 s. The eighth
    // counts at 4 s and ends the tub, while the ninth falls due only at about 6 s.
    Step(2.0f);
    RinseOver({extra}); // the ninth, two seconds after the eighth
    Step(2.2f);
    ASSERT_TRUE(Gone("Tub/Shower")) << "the eighth finished the tub";
    EXPECT_TRUE(game.Find("TubSwitch")->ActiveSelf());

    // The basin's tap takes the single instance over before the ninth counts.
    OpenView("Basin");
    auto* tap = Obj("Basin/Tap")->GetComponent<KeoVoiRua>();
    // Shown and enabled by hand, in place of wiping both basin parts, so that the tap holds the
    // static handle before the ninth patch falls due.
    Obj("Basin/Tap")->SetActive(true);
    tap->SetEnabled(true);
    ASSERT_EQ(KeoVoiRua::voiRua.Get(), tap);
    // Runs past the moment the ninth patch falls due, so a late count would show on the tap by
    // now.
    Step(2.5f);
    EXPECT_EQ(tap->count, 0) << "the tub's late patch does not count on the tap";
}

} // namespace
