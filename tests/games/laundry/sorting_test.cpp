// The character's opening, the baskets and the hand-over to a wash.
#include "games/laundry/next_buoc1.h"
#include "games/laundry/nhat_ao.h"
#include "tests/games/laundry/laundry_fixture.h"

namespace laundrytest {
namespace {

// Plays the sorting stage from the greeting to the start of a wash. Clothes cannot be touched
// before 3 s, so the tests that drag them first run 3.1 s. A basket that takes a garment is busy
// for 0.8 s, and then the count in nextBuoc1::chuyen goes up. The hand-over test skips the
// dragging and calls chay() directly; about 2 s after the eighth call the sorting goes and one of
// the two washes appears.
TEST_F(LaundryScene, TheCharacterMakesTheClothesTouchableAtThreeSecondsAndLeavesAtFive) {
    Run(2.9f);
    EXPECT_FALSE(AreaOn("Sorting/WhiteShirt"));
    EXPECT_FALSE(Shown("Sorting/PickHint"));
    EXPECT_EQ(game.sounds.Count("laundry_hello@Loa2"), 1) << "the hello at 0.5 s";
    Run(0.15f);
    EXPECT_TRUE(AreaOn("Sorting/WhiteShirt"));
    EXPECT_TRUE(AreaOn("Sorting/ColourDress"));
    EXPECT_TRUE(Shown("Sorting/PickHint"));
    // The clock reaches 2.9 + 0.15 + 1.8 = 4.85 s here, and the next 0.2 s carry it past the 5 s
    // at which the character leaves.
    Run(1.8f);
    EXPECT_NE(Find("Character"), nullptr);
    Run(0.2f);
    EXPECT_EQ(Find("Character"), nullptr);
    EXPECT_EQ(Find("Sorting/PickHint"), nullptr);
}

struct WrongBasket {
    const char* garment;
    const char* basket;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from LaundryScene.
class LaundryWrongBasket : public LaundryScene, public ::testing::WithParamInterface<WrongBasket> {};

TEST_P(LaundryWrongBasket, DoesNotTakeTheGarmentWhichFliesHomeAndCanBePickedAgain) {
    const std::string garment = std::string("Sorting/") + GetParam().garment;
    Run(3.1f);
    const engine::Vec2 home = At(garment);
    finger.Down(At(garment));
    EXPECT_TRUE(Shown(Find(garment)->GetComponent<NhatAo>()->hd->Path())) << "the right basket lights up while held";
    finger.MoveTo(At(std::string("Sorting/") + GetParam().basket));
    finger.Up();
    EXPECT_EQ(nextBuoc1::chuyen->count, 0);
    EXPECT_FALSE(AreaOn(garment)) << "not touchable while it flies home";
    Run(0.3f);
    EXPECT_NEAR(At(garment).x, home.x, 0.01f);
    EXPECT_NEAR(At(garment).y, home.y, 0.01f);
    EXPECT_TRUE(AreaOn(garment));
    // A garment that is taken becomes a child of its basket, so this parent shows that it was
    // refused.
    EXPECT_EQ(Find(garment)->Parent()->Name(), "Sorting");
}

INSTANTIATE_TEST_SUITE_P(Laundry, LaundryWrongBasket,
                         ::testing::Values(WrongBasket{"WhiteShirt", "ColourBasket"}, WrongBasket{"ColourShirt", "WhiteBasket"}));

TEST_F(LaundryScene, ABasketTakesItsColourWhileHeldAndIsBusyForEightTenths) {
    Run(3.1f);
    // Taken while still held: the hint goes with it and the lift does nothing.
    ASSERT_TRUE(DragUntil("Sorting/ColourShirt", At("Sorting/ColourBasket"), [&] { return !AreaOn("Sorting/ColourBasket"); }));
    // DragUntil returns in the frame in which the basket's area goes off, so the 0.8 s are
    // measured from the taking and not from the lift.
    const double taken = Now();
    EXPECT_FALSE(Shown("Sorting/ColourBasket/Glow")) << "the drop hint does not stay behind";
    EXPECT_FALSE(Shown("Sorting/ColourBasket/Hint"));
    finger.Up();

    // A second coloured garment over the busy basket is not taken.
    finger.Down(At("Sorting/ColourJeans"));
    finger.MoveTo(At("Sorting/ColourBasket"), 0.1f);
    finger.Up();
    EXPECT_EQ(Find("Sorting/ColourJeans")->Parent()->Name(), "Sorting");

    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return nextBuoc1::chuyen->count == 1; }, 2));
    EXPECT_NEAR(Now() - taken, 0.8, 0.05);
    EXPECT_TRUE(AreaOn("Sorting/ColourBasket"));
    engine::Object* inBasket = Find("Sorting/ColourBasket/ColourShirt");
    ASSERT_NE(inBasket, nullptr) << "the shirt rests in the basket";
    EXPECT_FALSE(AreaOn("Sorting/ColourBasket/ColourShirt"));
    const engine::Vec3 rest = inBasket->Position(), basket = Find("Sorting/ColourBasket")->Position();
    // The shirt's place is checked as a range: up to 0.31 to either side of the basket's position
    // and 0.29 to 0.51 above it.
    EXPECT_LE(std::abs(rest.x - basket.x), 0.31f);
    EXPECT_GE(rest.y - basket.y, 0.29f);
    EXPECT_LE(rest.y - basket.y, 0.51f);
}

TEST(LaundryHandover, TheEighthGarmentStartsOneOfTheTwoWashesOnce) {
    int colour = 0, white = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        testsupport::GameScene visit{"laundry"};
        // Fixed seeds make the twelve visits repeatable; the fixture is not used because it seeds
        // 7 for every test.
        engine::Rng().Seed(seed);
        ASSERT_TRUE(visit.Load("laudryroom"));
        testsupport::StepFrames(visit.world, 1);
        nextBuoc1* sorting = nextBuoc1::chuyen.Get();
        ASSERT_NE(sorting, nullptr);
        for (int i = 0; i < nextBuoc1::kGarments + 1; ++i) sorting->chay(); // a ninth count starts nothing more
        testsupport::StepFor(visit.world, 1.9f);
        EXPECT_NE(visit.Find("Sorting"), nullptr) << "the sorting stays until 2 s";
        testsupport::StepFor(visit.world, 0.2f);
        EXPECT_EQ(visit.Find("Sorting"), nullptr);
        const bool c = visit.Find("WashColour")->ActiveSelf(), w = visit.Find("WashWhite")->ActiveSelf();
        EXPECT_NE(c, w) << "exactly one wash";
        colour += c;
        white += w;
        // This brings the visit to about 3.2 s after the calls, late enough for a delayed second
        // wash to show itself.
        testsupport::StepFor(visit.world, 1.1f);
        EXPECT_EQ(visit.Find("Handover"), nullptr);
        EXPECT_EQ(visit.Find("WashColour")->ActiveSelf(), c) << "the other one never comes";
        EXPECT_EQ(visit.Find("WashWhite")->ActiveSelf(), w);
    }
    EXPECT_GT(colour, 0);
    EXPECT_GT(white, 0);
}

} // namespace
} // namespace laundrytest
