// The line and its pegs.
#include "games/laundry/phoi_do.h"
#include "shell/shell_services.h"
#include "tests/games/laundry/laundry_fixture.h"

namespace laundrytest {
namespace {

// Plays the hanging stage by itself, with the sorting destroyed and the Hanging root active, by
// moving wet garments with the finger or by calling the pegs' contact handler directly. Progress
// is read from NhanQuanAoPhoi::tong, a static count of hung garments shared by the pegs, which the
// base SetUp sets to 0 so that no test inherits another's count. The cases run from a garment
// dropped in the open, through two pegs competing for one, to the fourth garment bringing on the
// ironing and the count's reset between visits.
class LaundryHanging : public LaundryScene {
protected:
    void SetUp() override {
        LaundryScene::SetUp();
        game.world.Destroy(Find("Sorting"));
        Find("Hanging")->SetActive(true);
        testsupport::StepFrames(game.world, 1);
    }
    NhanQuanAoPhoi* Peg(int i) { return Get<NhanQuanAoPhoi>("Hanging/Peg" + std::to_string(i)); }
};

TEST_F(LaundryHanging, AGarmentLetGoAwayFromThePegsGoesBackAskewAndSmall) {
    const engine::Object* shirt = Find("Hanging/WetShirt");
    // Read before the press, because holding the garment turns it to 0 and the resting angle would
    // be lost.
    const float angle = shirt->LocalRotation();
    finger.Down(At("Hanging/WetShirt"));
    Run(0.35f);
    EXPECT_NEAR(shirt->LocalRotation(), 0, 0.5f) << "it straightens out while held";
    EXPECT_NEAR(shirt->LocalScale().x, 1, 1e-3f);
    EXPECT_TRUE(Shown("Hanging/LineGlow"));
    finger.MoveTo({0, 0});
    finger.Up();
    EXPECT_FALSE(AreaOn("Hanging/WetShirt"));
    Run(0.35f);
    EXPECT_NEAR(shirt->LocalRotation(), angle, 0.5f);
    EXPECT_NEAR(shirt->LocalScale().x, 0.75f, 1e-3f);
    EXPECT_NEAR(shirt->LocalScale().z, 0, 1e-6f);
    EXPECT_TRUE(AreaOn("Hanging/WetShirt"));
    EXPECT_FALSE(Shown("Hanging/LineGlow"));
    EXPECT_EQ(NhanQuanAoPhoi::tong, 0);
}

// A garment that reaches two free pegs in one physics step is hung once:
// the first peg takes it and the second passes over it.
TEST_F(LaundryHanging, AGarmentOverTwoPegsAtOnceIsHungOnOnlyOne) {
    engine::Object* shirt = Find("Hanging/WetShirt");
    auto* area = shirt->GetComponent<engine::ContactArea>();
    const engine::Sprite emptyPeg = Get<engine::SpriteRenderer>("Hanging/Peg2")->sprite;
    // No world step runs between the two calls, so the order is fixed and the second peg must find
    // out by itself that the garment is taken.
    Peg(1)->OnContactEnter(*area);
    Peg(2)->OnContactEnter(*area);
    EXPECT_TRUE(Peg(1)->Holds());
    EXPECT_FALSE(Peg(2)->Holds());
    EXPECT_EQ(NhanQuanAoPhoi::tong, 1);
    EXPECT_EQ(Get<engine::SpriteRenderer>("Hanging/Peg2")->sprite, emptyPeg);
    EXPECT_TRUE(AreaOn("Hanging/Peg2")) << "the second peg is still free";
}

TEST_F(LaundryHanging, TwoPegsCloseTogetherShareNoGarmentInPlay) {
    // Pegs closer than the scene puts them, so a garment can touch both.
    Find("Hanging/Peg2")->SetPosition(Find("Hanging/Peg1")->Position() + engine::Vec3{1.2f, 0, 0});
    testsupport::StepFrames(game.world, 2);
    // The pegs are now 1.2 apart in x, so this point lies 0.6 from each.
    const engine::Vec2 between = (At("Hanging/Peg1") + At("Hanging/Peg2")) * 0.5f;
    finger.Down(At("Hanging/WetDress"));
    finger.MoveTo(between, 0.3f);
    finger.Up();
    Run(0.5f);
    EXPECT_EQ(NhanQuanAoPhoi::tong, 1);
    // Which peg wins is left open; the two answers must differ, so exactly one holds the dress.
    EXPECT_NE(Peg(1)->Holds(), Peg(2)->Holds());
    EXPECT_EQ(Find("Hanging/WetDress"), nullptr);
}

TEST_F(LaundryHanging, TheFourthGarmentShowsTheIroningOneSecondLater) {
    const char* const garments[] = {"WetShirt", "WetDress", "WetJeans", "WetSock"};
    for (int i = 0; i < 4; ++i) {
        const std::string path = std::string("Hanging/") + garments[i];
        ASSERT_TRUE(DragUntil(path, At("Hanging/Peg" + std::to_string(i + 1)), [&] { return NhanQuanAoPhoi::tong == i + 1; }))
            << "hung while still held";
        testsupport::StepFrames(game.world, 1);
        EXPECT_EQ(Find(path), nullptr);
        EXPECT_FALSE(Shown("Hanging/LineGlow")) << "its hint does not stay behind";
        // The fourth garment stays held, so that the time below is read before the lift.
        if (i < 3) finger.Up();
    }
    const double fourth = Now();
    finger.Up();
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return Find("Ironing")->ActiveSelf(); }, 2));
    EXPECT_NEAR(Now() - fourth, 1.0, 0.04);
}

TEST_F(LaundryHanging, EveryVisitCountsFromNothing) {
    // A count left at 3 would make the next visit's first garment pass for the fourth.
    NhanQuanAoPhoi::tong = 3;
    ShellServices::RunLoadingResets(); // leaving through the loading screen
    EXPECT_EQ(NhanQuanAoPhoi::tong, 0);
    NhanQuanAoPhoi::tong = 3;
    ASSERT_TRUE(game.Load("laudryroom")); // a visit that came some other way
    EXPECT_EQ(NhanQuanAoPhoi::tong, 0);
}

} // namespace
} // namespace laundrytest
