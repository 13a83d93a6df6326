// The ironing board, the iron and its hot plate.
#include <set>

#include "games/laundry/ironing.h"
#include "tests/games/laundry/laundry_fixture.h"

namespace laundrytest {
namespace {

class LaundryIroning : public LaundryScene {
protected:
    void SetUp() override {
        LaundryScene::SetUp();
        game.world.Destroy(Find("Sorting"));
        Find("Ironing")->SetActive(true);
        testsupport::StepFrames(game.world, 1);
    }
    Controllerla* Board() { return Get<Controllerla>("Ironing/Board"); }
    engine::Object* Wrinkle() { return Board()->conchon.Get(); }
    // The iron taken and its plate held over the wrinkle for `seconds`.
    void Iron(float seconds) {
        const engine::Vec2 plateOffset = At("Ironing/Iron") - Find("Ironing/Iron/Plate")->Position().XY();
        finger.Down(At("Ironing/Iron"));
        finger.MoveTo(Wrinkle()->Position().XY() + plateOffset, 0.1f);
        Run(seconds);
    }
};

TEST_F(LaundryIroning, AGarmentComesToTheBoardAndCanBeIronedAfterOnePointEightSeconds) {
    engine::Object* garment = Board()->dcchon.Get();
    ASSERT_NE(garment, nullptr);
    EXPECT_NE(garment->Parent(), &Board()->GetObject());
    Run(0.12f);
    EXPECT_EQ(garment->Parent(), &Board()->GetObject());
    engine::Object* wrinkle = Wrinkle();
    ASSERT_NE(wrinkle, nullptr);
    EXPECT_EQ(wrinkle->Tag(), "DoChoi");
    Run(1.6f);
    EXPECT_FALSE(AreaOn(wrinkle->Path()));
    Run(0.1f);
    EXPECT_NEAR(garment->Position().x, Board()->GetObject().Position().x, 0.01f);
    EXPECT_TRUE(AreaOn(wrinkle->Path()));
    EXPECT_FALSE(AreaOn("Ironing/Iron")) << "the iron waits 3 s";
    Run(1.25f);
    EXPECT_TRUE(AreaOn("Ironing/Iron"));
    EXPECT_TRUE(Shown("Ironing/IronHint"));
}

TEST_F(LaundryIroning, AWrinkleTakes134StepsKeepsItsFadeAndEndsWithTheIronSentHome) {
    Run(3.1f);
    engine::Object* first = Board()->dcchon.Get();
    engine::Handle<engine::Object> wrinkle = Wrinkle();
    auto alpha = [&] { return wrinkle->GetComponent<engine::SpriteRenderer>()->Alpha(); };
    const engine::Vec2 plateOffset = At("Ironing/Iron") - Find("Ironing/Iron/Plate")->Position().XY();
    const engine::Vec2 over = wrinkle->Position().XY() + plateOffset;
    int steps = 0;
    // Half a physics step a frame, so no frame holds two; a frame after
    // which the wrinkle is gone held the step that ended it.
    auto step = [&] {
        if (!wrinkle) return;
        const float before = alpha();
        game.world.Step(0.01f);
        if (!wrinkle || alpha() < before) ++steps;
    };
    finger.Down(At("Ironing/Iron"));
    finger.Input().InjectPointerMoveAt(over);
    for (int i = 0; i < 120; ++i) step();
    EXPECT_EQ(steps, 60);
    EXPECT_TRUE(Shown("Ironing/Iron/Plate"));
    EXPECT_TRUE(Shown("Ironing/Iron/Steam"));
    // Lifted off: the steam stops and the wrinkle stays as it is.
    finger.Input().InjectPointerMoveAt({0, 3.5f});
    for (int i = 0; i < 6; ++i) step();
    EXPECT_FALSE(Shown("Ironing/Iron/Steam"));
    const float kept = alpha();
    for (int i = 0; i < 40; ++i) step();
    EXPECT_FLOAT_EQ(alpha(), kept);
    finger.Up();
    Run(0.35f);

    // Back on, it goes on from there to the end.
    finger.Down(At("Ironing/Iron"));
    finger.Input().InjectPointerMoveAt(over);
    for (int i = 0; i < 800 && wrinkle; ++i) step();
    EXPECT_EQ(steps, 134);
    // The iron was let go for the child, who still holds the finger down.
    EXPECT_TRUE(finger.Input().PointerHeld());
    EXPECT_FALSE(KeoBanLa::banla->On);
    EXPECT_FALSE(Shown("Ironing/Iron/Plate"));
    EXPECT_FALSE(Shown("Ironing/Iron/Steam")) << "no steam without the plate";
    EXPECT_EQ(Board()->dcchon.Get(), first) << "the next comes after 0.5 s";
    // The plate is put away, and still the board moves on at 0.5 s.
    Run(0.45f);
    EXPECT_EQ(Board()->dcchon.Get(), first);
    Run(0.1f);
    EXPECT_NE(Board()->dcchon.Get(), first);
    finger.Up();
    Run(0.6f);
    EXPECT_NEAR(first->Rotation(), 180, 0.5f);
    EXPECT_NEAR(first->Position().x, At("Ironing/Pile").x, 0.01f);
}

// The plate put away over a wrinkle stops its steam at once, without
// waiting for the contact's end to be reported at the next physics step.
TEST_F(LaundryIroning, PuttingThePlateAwayStopsTheSteamAtOnce) {
    Run(3.1f);
    engine::Object* plate = Find("Ironing/Iron/Plate");
    plate->SetActive(true);
    plate->GetComponent<boxla>()->OnContactEnter(*Wrinkle()->GetComponent<engine::ContactArea>());
    ASSERT_TRUE(Shown("Ironing/Iron/Steam"));
    plate->SetActive(false);
    EXPECT_FALSE(Shown("Ironing/Iron/Steam"));
}

// Builds a board with n garments in code and irons them one by one.
struct BoardSize {
    int garments;
};
class TheIroningBoard : public ::testing::TestWithParam<BoardSize> {};

TEST_P(TheIroningBoard, IronsEveryGarmentOnceAndEndsOnce) {
    testsupport::GameScene game{"laundry"};
    engine::Rng().Seed(3);
    engine::Object* ending = game.world.CreateObject("Ending");
    ending->SetActive(false);
    engine::Object* pile = game.world.CreateObject("Pile");
    engine::Object* boardObject = game.world.CreateObject("Board");
    boardObject->SetActive(false);
    auto* board = boardObject->AddComponent<Controllerla>();
    for (int i = 0; i < GetParam().garments; ++i) {
        engine::Object* g = game.world.CreateObject("Garment" + std::to_string(i));
        game.world.CreateObject("Wrinkle", g);
        board->ao.push_back(g);
    }
    board->bera = ending;
    board->target2 = pile;
    boardObject->SetActive(true);
    std::set<engine::Object*> ironed;
    for (int i = 0; i < GetParam().garments; ++i) {
        testsupport::StepFor(game.world, 1.9f);
        engine::Object* now = board->dcchon.Get();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(ironed.insert(now).second) << "each garment once";
        EXPECT_FALSE(ending->ActiveSelf());
        board->Tiep();
    }
    EXPECT_EQ(int(ironed.size()), GetParam().garments);
    EXPECT_TRUE(ending->ActiveSelf());
    EXPECT_TRUE(board->myAL.empty());
    ending->SetActive(false);
    board->Tiep(); // one more call ends nothing twice
    EXPECT_FALSE(ending->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Laundry, TheIroningBoard, ::testing::Values(BoardSize{2}, BoardSize{4}, BoardSize{6}));

} // namespace
} // namespace laundrytest
