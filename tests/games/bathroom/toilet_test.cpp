// The toilet: the cleaner poured into the bowl brings the brush, which
// becomes touchable two seconds after it appears; the brushed bowl ends
// the scene.
#include <gtest/gtest.h>

#include "games/bathroom/bathroom_objects.h"
#include "games/bathroom/toilet.h"
#include "games/chores/beraketthuc.h"
#include "shell/loading.h"
#include "games/drawing/drawn_final.h"
#include "tests/games/bathroom/bathroom_play.h"
#include "toolkit/next_touch.h"

namespace {

using bathtest::At;

// Plays the toilet view from the cleaner to the ending. PourFor tips the cleaner and holds its
// stream over the bowl, and Pour gives the component that counts what arrived. Once that is done
// the brush comes, but it takes presses only after a delay, so a test must let that time pass
// before brushing.
class Toilet : public bathtest::BathroomPlay {
protected:
    void SetUp() override {
        BathroomPlay::SetUp();
        OpenView("Toilet");
        Step(0.6f);
    }
    PourIntoBowl* Pour() { return Obj("Toilet/BowlPour")->GetComponent<PourIntoBowl>(); }
    void PourFor(float seconds) {
        finger.Down(At(Obj("Toilet/Vim")));
        // BringTipOver measures from where the spout is now, so the cleaner has to finish tipping
        // before the move is worked out.
        Step(0.35f); // tipped
        BringTipOver(*Obj("Toilet/Vim/Pour"), At(Obj("Toilet/BowlPour")));
        Step(seconds);
        finger.Up();
    }
};

TEST_F(Toilet, PouringLongEnoughBringsTheBrushWhichIsTouchableTwoSecondsLater) {
    EXPECT_TRUE(Active("Toilet/Vim/Hand"));
    ASSERT_FALSE(toolkit::NextTouch::Ready(game.world).empty());
    EXPECT_EQ(toolkit::NextTouch::Ready(game.world)[0].item, Obj("Toilet/Vim"));
    // Half a second pours something but not enough; the brushing test's 1.6 s in one press is
    // enough.
    PourFor(0.5f);
    EXPECT_FALSE(Active("Toilet/Vim/Pour")) << "the stream stops when the cleaner is let go";
    const int kept = Pour()->poured;
    EXPECT_GT(kept, 0);
    EXPECT_FALSE(Pour()->Done());
    EXPECT_FALSE(Active("Toilet/Brush"));

    finger.Down(At(Obj("Toilet/Vim")));
    BringTipOver(*Obj("Toilet/Vim/Pour"), At(Obj("Toilet/BowlPour")));
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return Pour()->Done(); }, 3));
    EXPECT_TRUE(Active("Toilet/Brush"));
    auto* brush = Obj("Toilet/Brush");
    // The finger stays down here on purpose, so the cleaner is put away while it is still held.
    // Counted from the full bowl, the checks fall at about 1.05 s (cleaner gone), 1.55 s (brush in
    // place, not yet touchable) and 2.05 s (touchable).
    Step(1.05f);
    EXPECT_TRUE(Gone("Toilet/Vim")) << "the cleaner is put away, the held press lets go";
    EXPECT_TRUE(Active("Toilet/BowlCleaner"));
    finger.Up();
    Step(0.5f);
    EXPECT_NEAR(At(brush).x, sangCoBonCau::kBrushPlace.x, 0.01f);
    EXPECT_NEAR(At(brush).y, sangCoBonCau::kBrushPlace.y, 0.01f);
    EXPECT_FALSE(chores::AreasOn(*brush)) << "not before 2 s";
    Step(0.5f);
    EXPECT_TRUE(Gone("Toilet/Brushing"));
    EXPECT_TRUE(chores::AreasOn(*brush));
    EXPECT_TRUE(Active("Toilet/Brush/Hand"));
}

TEST_F(Toilet, BrushingTheBowlCleanShowsTheEnding) {
    PourFor(1.6f);
    ASSERT_TRUE(Pour()->Done());
    Step(2.2f);
    engine::Object* brush = Obj("Toilet/Brush");
    engine::Object* foam = Obj("Toilet/Brush/Foam");
    engine::Object* bowl = Obj("Toilet/BowlDirt");
    finger.Down(At(brush));
    EXPECT_TRUE(Active("Toilet/Brush/Foam"));
    const engine::Vec2 c = At(bowl);
    // Five rows from -0.4 to 0.4, each a quick move to the left edge and a slower stroke of 2.2
    // units to the right.
    for (float y = -0.4f; y <= 0.41f; y += 0.2f) {
        BringTipOver(*foam, c + engine::Vec2{-1.1f, y}, 0.1f);
        BringTipOver(*foam, c + engine::Vec2{1.1f, y}, 0.25f);
    }
    finger.Up();
    testsupport::StepFrames(game.world, 2);
    EXPECT_TRUE(bowl->GetComponent<DrawnFinal>()->checkClear1);
    EXPECT_TRUE(game.Find("Ending")->ActiveSelf());
    EXPECT_FALSE(Active("Toilet/Brush/Foam"));

    // The character's goodbye, then the way back to the list.
    Step(0.2f);
    EXPECT_TRUE(Obj("Character")->GetComponent<beraketthuc>()->Enabled());
    // Set to another name first, so that finding "select" later proves the ending wrote it.
    Loading::nameLv = "bathroom";
    // About 3.5 s after the bowl is clean the target scene is chosen but the loading screen is
    // still hidden; it shows by about 7.6 s.
    Step(3.3f);
    EXPECT_EQ(Loading::nameLv, "select");
    EXPECT_FALSE(game.Find("Canvas/Loading")->ActiveSelf());
    Step(4.1f);
    EXPECT_TRUE(game.Find("Canvas/Loading")->ActiveSelf());
    EXPECT_FALSE(game.Find("Toilet")->ActiveSelf());
}

} // namespace
