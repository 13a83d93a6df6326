// The kitchen scene as the app loads it, played the way a child plays it:
// the greeting's beats, the bowls into the sink, the soap, the three dishes
// scrubbed and rinsed, the table wiped and the way back to "select".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "games/chores/chores_steps.h"
#include "games/drawing/drawn_final.h"
#include "games/kitchen/bowls.h"
#include "games/kitchen/hands.h"
#include "games/kitchen/kitchen_manager.h"
#include "games/kitchen/washing.h"
#include "platform/core/log.h"
#include "shell/loading.h"
#include "tests/support/finger.h"
#include "tests/support/game_scene.h"
#include "toolkit/next_touch.h"

namespace {

using engine::Object;
using engine::Vec2;
using testsupport::StepFor;
using testsupport::StepUntil;

class KitchenScene : public ::testing::Test {
protected:
    testsupport::GameScene game{"kitchen"};
    testsupport::Finger finger{game.world};

    void SetUp() override { ASSERT_TRUE(game.Load("KitChen")) << game.Problems(); }

    Object* Find(const std::string& path) {
        Object* o = game.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    Vec2 At(const std::string& path) { return Find(path)->Position().XY(); }
    bool Active(const std::string& path) {
        Object* o = game.Find(path);
        return o && o->ActiveInHierarchy();
    }
    int Sounds(const std::string& s) { return game.sounds.Count(s); }
    void For(float s) { StepFor(game.world, s); }
    bool Until(const std::function<bool()>& cond, float s) { return StepUntil(game.world, cond, s); }

    // The hand's tool held on `target` for `seconds`, the hand moved so the
    // tool (tipOffset above the hand) lies on it.
    void Rub(const std::string& hand, Vec2 tipOffset, const std::string& target, float seconds) {
        finger.Down(At(hand));
        finger.MoveTo(At(target) - tipOffset);
        For(seconds);
        finger.Up();
    }
    void GreetAndSinkTheBowls() {
        ASSERT_TRUE(Until([&] { return chores::AreasOn(*Find("Counter/Bowl1")); }, 6));
        for (int i = 1; i <= 8; ++i) {
            const std::string bowl = "Counter/Bowl" + std::to_string(i);
            finger.Down(At(bowl));
            finger.MoveTo(At("Counter/Sink"));
            finger.Up();
            For(0.85f);
        }
        ASSERT_TRUE(Until([&] { return Active("Washing"); }, 2));
    }
    void Soap() {
        ASSERT_TRUE(Until([&] { return toolkit::NextTouch::Ready(game.world).size() > 0; }, 4));
        Rub("Washing/SoapHands/RightHand", {0, 1.45f}, "Washing/SoapHands/SmallBowl", 2.1f);
        ASSERT_TRUE(Until([&] { return Active("Washing/WashHands"); }, 3));
    }
    // Scrubs the dish in the hand and rinses it at the tap.
    void WashDish(const std::string& dish, const std::string& tap) {
        const std::string path = "Washing/WashHands/" + dish;
        // The dish is in the hand, the hands are up and the right hand is free.
        ASSERT_TRUE(Until([&] {
            return Active(path) && Find("Washing/WashHands")->Position().y > -0.001f && KeoTayPhai::tayphai &&
                   KeoTayPhai::tayphai->ReadyForTouch();
        }, 9)) << dish;
        Rub("Washing/WashHands/RightHand", {0, 1.35f}, path, 1.6f);
        ASSERT_TRUE(Active("Washing/" + tap)) << "scrubbed: its tap box starts";
        ASSERT_TRUE(Until([&] { return Find("Washing/" + tap)->GetComponent<TapBox>()->bam; }, 2));
        finger.Tap(At("Washing/" + tap));
    }
    void WipeTheTable() {
        ASSERT_TRUE(Until([&] { return Active("Table"); }, 8));
        Object* cloth = Find("Table/BigCloth");
        ASSERT_TRUE(Until([&] { return chores::AreasOn(*cloth); }, 9));
        finger.Down(cloth->Position().XY());
        for (float y = -2.25f; y <= -0.4f; y += 0.3f) {
            finger.MoveTo({-5.4f, y}, 0.15f);
            finger.MoveTo({2.3f, y}, 0.5f);
        }
        finger.Up();
    }
};

TEST_F(KitchenScene, LoadsWithoutAProblem) {
    EXPECT_EQ(game.Problems(), "");
    ASSERT_NE(KitchenManager::Instance.Get(), nullptr);
}

// The greeting's beats: in at 1 s (hello), hint at 2 s, out at 4-5 s,
// bowls touchable at 5 s.
TEST_F(KitchenScene, TheGreetingRunsOnItsBeatsAndOpensTheBowls) {
    Object* greeter = Find("Counter/Greeter");
    Object* bowl = Find("Counter/Bowl1");
    For(1.02f);
    EXPECT_NEAR(greeter->Position().x, 3.17f, 0.02f);
    EXPECT_EQ(Sounds("kitchen_hello@Loa2"), 1);
    EXPECT_FALSE(Active("Counter/Sink/Hint"));
    For(1.0f);
    EXPECT_TRUE(Active("Counter/Sink/Hint"));
    For(2.9f);
    EXPECT_FALSE(chores::AreasOn(*bowl));
    EXPECT_TRUE(toolkit::NextTouch::Ready(game.world).empty()) << "nothing to touch yet";
    For(0.15f);
    EXPECT_NEAR(greeter->Position().x, 6.43f, 0.02f);
    EXPECT_TRUE(chores::AreasOn(*bowl));
    const auto ready = toolkit::NextTouch::Ready(game.world);
    ASSERT_EQ(ready.size(), 8u) << "every bowl, onto the sink";
    EXPECT_EQ(ready[0].target, Find("Counter/Sink"));
}

TEST_F(KitchenScene, ABowlLetGoAwayFromTheSinkGlidesHomeAndCanBeTakenAgain) {
    For(5.1f);
    Object* bowl = Find("Counter/Bowl8");
    const Vec2 home = bowl->Position().XY();
    finger.Down(home);
    finger.MoveTo({1, 2});
    EXPECT_FLOAT_EQ(bowl->Position().z, 10);
    finger.Up();
    EXPECT_EQ(Sounds("kitchen_drop@Loa1"), 1);
    EXPECT_FALSE(chores::AreasOn(*bowl)) << "not while it glides";
    For(0.32f);
    EXPECT_NEAR(bowl->Position().x, home.x, 1e-3);
    EXPECT_TRUE(chores::AreasOn(*bowl));
    EXPECT_TRUE(bowl->GetComponent<NhatBatVaoBon>()->ReadyForTouch());
}

// Held over the sink, a bowl is taken at once; letting go afterwards does
// not send it home. The sink takes one bowl at a time.
TEST_F(KitchenScene, TheSinkTakesAHeldBowlAndOneBowlAtATime) {
    For(5.1f);
    Object* first = Find("Counter/Bowl1");
    Object* second = Find("Counter/Bowl2");
    finger.Down(first->Position().XY());
    finger.MoveTo(At("Counter/Sink"));
    EXPECT_FALSE(first->GetComponent<NhatBatVaoBon>()->keo) << "taken while held";
    finger.Up();
    EXPECT_EQ(Sounds("kitchen_drop@Loa1"), 0) << "no return home";
    finger.Down(second->Position().XY());
    finger.MoveTo(At("Counter/Sink"), 0.1f);
    EXPECT_TRUE(second->GetComponent<NhatBatVaoBon>()->keo) << "the sink is busy";
    finger.Up();
    For(0.8f);
    auto* sink = Find("Counter/Sink")->GetComponent<ChauRua>();
    EXPECT_EQ(sink->Count, 1);
    EXPECT_NEAR(first->LocalScale().x, 0.7f, 1e-3);
    EXPECT_NEAR(first->Position().y, At("Counter/Sink").y - 0.35f, 0.06f);
}

// The right hand follows the finger exactly below y = 0.86 and never above.
TEST_F(KitchenScene, TheRightHandStaysBelowItsLine) {
    GreetAndSinkTheBowls();
    Object* hand = Find("Washing/SoapHands/RightHand");
    ASSERT_TRUE(Until([&] { return chores::AreasOn(*hand); }, 4));
    finger.Down(hand->Position().XY());
    finger.MoveTo({2, 0.5f});
    EXPECT_NEAR(hand->Position().x, 2, 1e-3);
    EXPECT_NEAR(hand->Position().y, 0.5f, 1e-3);
    finger.MoveTo({1, 3});
    EXPECT_NEAR(hand->Position().x, 1, 1e-3);
    EXPECT_FLOAT_EQ(hand->Position().y, KeoTayPhai::kTopY);
    finger.Up();
}

// The soap counts contact steps across lift-offs; the foam stays.
TEST_F(KitchenScene, TheSoapKeepsItsCountAcrossLiftOffs) {
    GreetAndSinkTheBowls();
    ASSERT_TRUE(Until([&] { return chores::AreasOn(*Find("Washing/SoapHands/RightHand")); }, 4));
    auto* soap = Find("Washing/SoapHands/SmallBowl")->GetComponent<XitBot>();
    Rub("Washing/SoapHands/RightHand", {0, 1.45f}, "Washing/SoapHands/SmallBowl", 1.0f);
    const int first = soap->Count;
    EXPECT_GT(first, 40);
    EXPECT_LT(first, XitBot::kSteps);
    For(0.5f);
    EXPECT_EQ(soap->Count, first);
    EXPECT_TRUE(Active("Washing/SoapHands/SmallBowl/Foam"));
    Rub("Washing/SoapHands/RightHand", {0, 1.45f}, "Washing/SoapHands/SmallBowl", 1.2f);
    EXPECT_GE(soap->Count, XitBot::kSteps);
    EXPECT_TRUE(Until([&] { return Active("Washing/WashHands"); }, 2.2f)) << "the washing hands come";
    For(0.1f);
    EXPECT_EQ(game.Find("Washing/SoapHands"), nullptr) << "and the soap stage is gone";
}

// Pressing a tap box before its hint sequence ends does nothing; after it,
// one press runs the water, a second does nothing.
TEST_F(KitchenScene, ATapBoxTakesOnePressAfterItsHint) {
    GreetAndSinkTheBowls();
    Soap();
    ASSERT_TRUE(Until([&] { return KeoTayPhai::tayphai && KeoTayPhai::tayphai->ReadyForTouch(); }, 4));
    // A short rub is not enough; the rubbing adds up across strokes.
    Rub("Washing/WashHands/RightHand", {0, 1.35f}, "Washing/WashHands/SmallBowl", 0.6f);
    EXPECT_FALSE(Active("Washing/Tap1"));
    For(0.4f);
    Rub("Washing/WashHands/RightHand", {0, 1.35f}, "Washing/WashHands/SmallBowl", 1.0f);
    ASSERT_TRUE(Active("Washing/Tap1")) << "scrubbed: the tap box starts";
    finger.Tap(At("Washing/Tap1"));
    EXPECT_FALSE(Active("Washing/Water")) << "too early";
    ASSERT_TRUE(Until([&] { return Find("Washing/Tap1")->GetComponent<TapBox>()->bam; }, 2));
    finger.Tap(At("Washing/Tap1"));
    EXPECT_TRUE(Active("Washing/Water"));
    For(4.1f);
    EXPECT_TRUE(Active("Washing/Water"));
    finger.Tap(At("Washing/Tap1"));
    For(0.5f);
    EXPECT_FALSE(Active("Washing/Water")) << "4.5 s of water, a second press changes nothing";
    For(1.6f);
    EXPECT_TRUE(Active("Washing/WashHands/Bowl")) << "the next dish is in the hand";
    EXPECT_EQ(game.Find("Washing/WaitingBowl"), nullptr);
}

// From the greeting to "select": every stage in its order.
TEST_F(KitchenScene, PlaysFromTheGreetingBackToTheList) {
    engine::LogCapture logs;
    GreetAndSinkTheBowls();
    EXPECT_EQ(game.Find("Counter"), nullptr) << "the counter view is gone";
    Soap();
    WashDish("SmallBowl", "Tap1");
    WashDish("Bowl", "Tap2");
    WashDish("Plate", "Tap3");
    WipeTheTable();
    auto* board = Find("Table/TableBoard")->GetComponent<DrawnFinal>();
    ASSERT_TRUE(board->checkClear1) << "the table is clean";
    EXPECT_FALSE(Active("Table/TableBoard")) << "what the samples missed of the stain goes too";
    EXPECT_TRUE(Active("Table/Ender"));
    ASSERT_TRUE(Until([&] { return Sounds("kitchen_bye@Loa2") > 0; }, 4));
    EXPECT_EQ(Loading::nameLv, "select");
    ASSERT_TRUE(Until([&] { return Active("Canvas/Loading"); }, 4.5f));
    EXPECT_FALSE(Active("Table"));
    EXPECT_EQ(logs.CountAt(engine::LogLevel::Error), 0);
    EXPECT_EQ(logs.CountAt(engine::LogLevel::Warning), 0);
}

} // namespace
