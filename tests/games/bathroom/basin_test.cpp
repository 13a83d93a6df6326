// The wash basin: the sponge wipes the two parts, the tap comes once both
// are wiped, and its water rinses the seven foam spots.
#include <string>

#include <gtest/gtest.h>

#include "games/bathroom/basin.h"
#include "games/bathroom/tub.h"
#include "games/drawing/drawn_final.h"
#include "platform/core/world.h"
#include "tests/games/bathroom/bathroom_play.h"

namespace {

using bathtest::At;

// Plays the wash basin with one simulated finger. SetUp opens the view directly, so nothing of the
// tub is played first. BringTap wipes both parts with the sponge and waits for the tap; RinseSpots
// then presses the tap where it now stands and carries its water over the spots, so it needs
// BringTap before it. The helpers press and lift the finger themselves, and the tests read
// progress from the components' counters.
class Basin : public bathtest::BathroomPlay {
protected:
    void SetUp() override {
        BathroomPlay::SetUp();
        OpenView("Basin");
        Step(1.1f); // the sponge is touchable after 1 s
    }
    KeoBotLauChau* Sponge() { return KeoBotLauChau::lauchau.Get(); }
    XoaBotChau* Rinse() { return game.Find("Basin/Tap/Rinse")->GetComponent<XoaBotChau>(); }

    // Rubs the sponge over a part row by row until its board is wiped.
    void Wipe(const std::string& part) {
        engine::Object* board = Obj("Basin/Dirty/" + part);
        engine::Object* sponge = Obj("Basin/Sponge");
        finger.Down(At(sponge));
        const engine::Vec2 c = At(board);
        // Five rows, at -0.6, -0.3, 0, 0.3 and 0.6 from the board's centre. The bound is 0.61 so
        // that rounding in the repeated float additions cannot drop the last row.
        for (float y = -0.6f; y <= 0.61f; y += 0.3f) {
            BringTipOver(*sponge, c + engine::Vec2{-1.3f, y}, 0.1f);
            BringTipOver(*sponge, c + engine::Vec2{1.3f, y}, 0.25f);
        }
        finger.Up();
        testsupport::StepFrames(game.world, 2);
    }
    void RinseSpots(int first, int last) {
        finger.Down(At(Obj("Basin/Tap")));
        for (int i = first; i <= last; ++i)
            BringTipOver(*Obj("Basin/Tap/Rinse"), At(Obj("Basin/Spots/Spot" + std::to_string(i))), 0.1f);
        finger.Up();
    }
    void BringTap() {
        Wipe("PartLeft");
        Wipe("PartRight");
        // The two waits add up to 1.0 s, which leaves 0.3 s to spare.
        Step(1.3f); // the tap slides in (0.5 s) and its water is usable 0.5 s later
    }
};

TEST_F(Basin, TheTapComesOnlyOnceBothPartsAreWipedInEitherOrder) {
    for (const auto& [first, second] : {std::pair{"PartLeft", "PartRight"}, std::pair{"PartRight", "PartLeft"}}) {
        SCOPED_TRACE(first);
        // Each order needs two unwiped boards, so the scene is loaded again and the setup
        // repeated.
        ASSERT_TRUE(game.Load("bathroom"));
        OpenView("Basin");
        Step(1.1f);
        auto* tap = Obj("Basin/Tap")->GetComponent<KeoVoiRua>();
        // Noted before the sponge is rubbed about and removed: the tap is expected to slide to
        // this same place.
        const engine::Vec2 spongeStart = At(Obj("Basin/Sponge"));
        Wipe(first);
        ASSERT_TRUE(Obj(std::string("Basin/Dirty/") + first)->GetComponent<DrawnFinal>()->checkClear1);
        EXPECT_EQ(Sponge()->count, 1);
        EXPECT_FALSE(tap->Enabled());
        EXPECT_FALSE(Obj(std::string("Basin/Dirty/") + second)->GetComponent<DrawnFinal>()->checkClear1);
        Wipe(second);
        EXPECT_TRUE(tap->Enabled());
        EXPECT_TRUE(Gone("Basin/Sponge"));
        Step(0.6f);
        EXPECT_NEAR(At(Obj("Basin/Tap")).x, spongeStart.x, 0.01f);
        EXPECT_NEAR(At(Obj("Basin/Tap")).y, spongeStart.y, 0.01f);
    }
}

TEST_F(Basin, ASpotCountsFourSecondsAfterTheWaterEvenWhenTheTapIsLetGoAtOnce) {
    BringTap();
    RinseSpots(1, 1);
    EXPECT_FALSE(Active("Basin/Tap/Rinse")) << "the water is hidden once the tap is let go";
    int touched = 0;
    // The water may reach neighbours of Spot1, so the spots it really touched are counted instead
    // of assuming one.
    for (int i = 1; i <= XoaBotChau::kSpots; ++i) touched += Rinse()->Rinsed(*Obj("Basin/Spots/Spot" + std::to_string(i))) ? 1 : 0;
    ASSERT_GE(touched, 1);
    // 3.7 s and then 0.4 s more bracket the four-second delay: nothing is counted at 3.7 s,
    // everything touched by 4.1 s.
    Step(3.7f);
    EXPECT_EQ(Rinse()->count, 0);
    Step(0.4f);
    EXPECT_EQ(Rinse()->count, touched);
}

TEST_F(Basin, TheSeventhSpotShowsTheMopAndTheStageSwitchTogether) {
    BringTap();
    RinseSpots(1, 6);
    // The pause keeps the seventh spot about two seconds behind the others, so there is a moment
    // with six counted and one still waiting.
    Step(2.0f);
    RinseSpots(7, 7);
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return Rinse()->count >= 6; }, 4));
    EXPECT_FALSE(game.Find("Floor/Mop")->ActiveSelf());
    EXPECT_FALSE(game.Find("BasinSwitch")->ActiveSelf());
    // Stepping stops at the first frame that shows the switch, so the next check proves the mop
    // came no later.
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return game.Find("BasinSwitch")->ActiveSelf(); }, 4));
    EXPECT_TRUE(game.Find("Floor/Mop")->ActiveSelf()) << "in the same frame as the switch";
    testsupport::StepFrames(game.world, 1);
    EXPECT_TRUE(Gone("Basin/Dirty"));
    EXPECT_TRUE(Gone("Basin/Tap"));
}

} // namespace
