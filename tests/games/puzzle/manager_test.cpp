// The scene's controller: opening a board behind the cover, one board at a
// time, the buttons of the board screen (back, replay, next with its
// interstitial), the win and its effects, the help, and one controller a
// scene.
#include "games/puzzle/puzzle_progress.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_text.h"
#include "shell/shell_services.h"
#include "tests/games/puzzle/puzzle_fixture.h"

namespace puzzletest {
namespace {

// Plays the puzzle scene's controller from the outside: a test builds the scene, often stores a
// win or a help count first, opens a picture with PuzzleSeleted and then presses the board
// screen's buttons. An opening puts up a board under the cover, and the pieces are dealt only when
// the cover has faded, so checks are placed around that 2 s fade. Stored wins decide whether a
// board opens as already solved, so they must be written before the opening.
class ManagerTest : public PuzzleTest {
protected:
    // Counts the boards found under the group instead of asking for the current one, so a replaced
    // board that was left behind shows up too.
    int Boards() const {
        return int(PuzzleManager::Instance()->puzzleGroup->GetComponentsInChildren<PuzzleControllerKid>(true).size());
    }
};

TEST_F(ManagerTest, OpeningShowsTheBoardBehindACoverThatLiftsOverTwoSeconds) {
    auto p = Build();
    ASSERT_TRUE(p.grid->GetObject().ActiveSelf());
    ASSERT_FALSE(p.root->ActiveSelf());
    p.manager->PuzzleSeleted(ModeSub::Mode3x2, 2);
    EXPECT_TRUE(p.root->ActiveSelf());
    EXPECT_FALSE(p.grid->GetObject().ActiveSelf());
    EXPECT_EQ(p.manager->curIndex, 2);
    EXPECT_EQ(p.manager->curMode, ModeSub::Mode3x2);
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->mode, ModeSub::Mode3x2);
    EXPECT_EQ(Board()->Index(), 2);
    EXPECT_EQ(Board()->baseImage->sprite, p.grid->iconSprites[2]) << "the picture of the grid's button";
    EXPECT_TRUE(p.cover->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(p.cover->Alpha(), 1);
    Run(1.0f);
    EXPECT_NEAR(p.cover->Alpha(), 0.5f, 0.02f) << "a linear fade";
    EXPECT_FALSE(Board()->Dealt()) << "the pieces wait for the cover";
    EXPECT_TRUE(p.block->ActiveSelf());
    // One second of the fade has passed, so 1.1 s more is enough for the cover to lift and the
    // pieces to be dealt.
    ASSERT_TRUE(RunUntil([&] { return Board()->Dealt(); }, 1.1f));
    EXPECT_FALSE(p.cover->GetObject().ActiveSelf());
    EXPECT_FALSE(p.block->ActiveSelf());
    EXPECT_EQ(Boards(), 1);
}

TEST_F(ManagerTest, AnotherOpeningBeforeTheCoverLiftsLeavesOneBoardStartedOnce) {
    // Each opening once started its own fade, and every fade's end started
    // whatever board was current: a second start took the pieces' places
    // from the dealing point and no piece could be placed any more.
    auto p = Build();
    p.manager->PuzzleSeleted(ModeSub::Mode3x3, 0);
    // Leaves 0.5 s of the first fade, so its end would fall in the middle of the second opening's
    // own fade.
    Run(1.5f);
    p.manager->PuzzleSeleted(ModeSub::Mode3x3, 1);
    Frames(1);
    EXPECT_EQ(Boards(), 1) << "the first board is gone";
    EXPECT_EQ(Board()->Index(), 1);
    // The first fade would have ended 0.5 s ago, while the second is halfway, with the cover near
    // 0.5.
    Run(1.0f);
    EXPECT_FALSE(Board()->Dealt()) << "the first cover's end does not start the new board";
    EXPECT_GT(p.cover->Alpha(), 0.4f);
    Run(1.05f);
    EXPECT_TRUE(Board()->Dealt());
    // One start for the new board and none for the replaced one shows that only the latest
    // opening's fade still has an effect.
    EXPECT_EQ(Traced("start Mode3x3 1"), 1);
    EXPECT_EQ(Traced("start Mode3x3 0"), 0);
    EXPECT_TRUE(Solve()) << "its solution is whole";
}

TEST_F(ManagerTest, AModeWithoutABoardLeavesTheScreenEmptyAndTheCoverStillLifts) {
    // With no board for the mode the old board's pointer once outlived it and
    // the cover's end started a destroyed board.
    auto p = Build({.board3x2 = false});
    p.manager->PuzzleSeleted(ModeSub::Mode3x3, 0);
    // The second opening comes during the first one's fade, when a board exists and is still
    // waiting to be started.
    Run(0.5f);
    p.manager->PuzzleSeleted(ModeSub::Mode3x2, 0);
    EXPECT_EQ(Board(), nullptr);
    EXPECT_TRUE(logs.Contains("no board for Mode3x2"));
    // Long enough for the ends of both fades to pass, so a start aimed at the removed board would
    // happen within this wait.
    Run(2.1f);
    EXPECT_EQ(Boards(), 0);
    EXPECT_FALSE(p.cover->GetObject().ActiveSelf());
    EXPECT_FALSE(p.help->GetObject().ActiveSelf());
    p.manager->PuzzleSeleted(ModeSub::Mode3x3, 0);
    ASSERT_TRUE(UntilBatch()) << "a mode with a board opens as before";
}

TEST_F(ManagerTest, APictureOutsideTheListOpensNothing) {
    auto p = Build({.pictures = 2});
    // With two pictures the valid places are 0 and 1, so 2 is the first one past the end; all
    // three ways of opening must refuse it.
    for (int index : {-1, 2, 1000}) {
        p.manager->PuzzleSeleted(ModeSub::Mode3x3, index);
        p.manager->MainItemClick(index);
        p.manager->SwapPuzzle(ModeSub::Mode3x3, index);
        EXPECT_EQ(Board(), nullptr) << index;
        EXPECT_FALSE(p.root->ActiveSelf());
    }
    EXPECT_TRUE(logs.Contains("there is no picture 2 of 2"));
}

TEST_F(ManagerTest, NextGoesOnAndFromTheLastPictureToTheFirst) {
    // Next on the last picture once reached past the end of the list.
    struct Case { int from; int to; };
    auto p = Build({.pictures = 3});
    // The last pair is the wrap: from picture 2 of three, the next place would be 3, which becomes
    // 0.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " of 3");
        // The stored win makes the next button show without the picture having to be solved by
        // hand.
        engine::Prefs().SetInt(PuzzleProgress::DoneKey(ModeSub::Mode3x2, c.from), 1);
        p.manager->PuzzleSeleted(ModeSub::Mode3x2, c.from);
        Frames(1);
        ASSERT_TRUE(p.next->GetObject().ActiveSelf()) << "a solved picture shows next at once";
        p.next->Click();
        EXPECT_EQ(p.manager->curIndex, c.to);
        EXPECT_EQ(Board()->Index(), c.to);
        EXPECT_EQ(Board()->mode, ModeSub::Mode3x2) << "the mode stays";
        EXPECT_FALSE(p.next->GetObject().ActiveSelf());
        EXPECT_FALSE(p.replay->GetObject().ActiveSelf());
        // The cover is hidden 3 s after a press on next, so the round waits that out before the
        // following case opens its own picture.
        Run(3.1f);
    }
}

// The parameter says whether the run has ads: true installs an interstitial callback, false
// installs none, and next must open the following picture either way.
class NextWithAds : public ManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NextWithAds, AsksForAnInterstitialAfterOneSecondWhenTheRunHasAds) {
    const bool ads = GetParam();
    int asked = 0;
    double askedAt = -1;
    if (ads)
        ShellServices::showInterstitial = [&] {
            ++asked;
            askedAt = Now();
        };
    auto p = Build({.pictures = 2});
    engine::Prefs().SetInt("PuzzleDone_Mode3x3_0", 1);
    p.manager->PuzzleSeleted(ModeSub::Mode3x3, 0);
    Frames(1);
    p.next->Click();
    const double pressed = Now();
    // The checks fall 0.9 s, 1.1 s and 3.1 s after the press: before the request, just after it,
    // and once the cover has gone.
    Run(0.9f);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(p.cover->GetObject().ActiveSelf());
    Run(0.2f);
    EXPECT_EQ(asked, ads ? 1 : 0);
    if (ads) EXPECT_NEAR(askedAt - pressed, 1.0, 0.03);
    Run(2.0f);
    EXPECT_FALSE(p.cover->GetObject().ActiveSelf()) << "hidden 3 s after the press";
    EXPECT_TRUE(Board()->Dealt());
}

INSTANTIATE_TEST_SUITE_P(Manager, NextWithAds, ::testing::Bool());

TEST_F(ManagerTest, ReplayForgetsTheWinAndDealsThePictureAgain) {
    auto p = Build();
    engine::Prefs().SetInt("PuzzleDone_Mode3x3_1", 1);
    p.manager->PuzzleSeleted(ModeSub::Mode3x3, 1);
    Frames(1);
    ASSERT_TRUE(Board()->hasFinish);
    p.replay->Click();
    // The default of -1 tells a stored 0 from a missing key: replay overwrites the win and does
    // not delete it.
    EXPECT_EQ(engine::Prefs().GetInt("PuzzleDone_Mode3x3_1", -1), 0);
    Frames(1);
    EXPECT_FALSE(Board()->hasFinish) << "cleared before the board reopened";
    ASSERT_TRUE(UntilBatch());
    EXPECT_TRUE(Solve());
    EXPECT_EQ(engine::Prefs().GetInt("PuzzleDone_Mode3x3_1", -1), 1);
}

TEST_F(ManagerTest, BackShowsTheGridAndLeavesNothingOfTheWinBehind) {
    auto p = Build();
    engine::Prefs().SetInt("PuzzleDone_Mode3x3_0", 1);
    struct Case { const char* what; float after; };
    // backing out before the fireworks would once leave them to burst over the grid
    for (const Case& c : {Case{"at once", 0.1f}, Case{"between the two effects", 0.4f}, Case{"after both", 1.0f}}) {
        SCOPED_TRACE(c.what);
        p.manager->PuzzleSeleted(ModeSub::Mode3x3, 0);
        // The three waits leave the screen before either effect, with one shown and one still to
        // come, and with both shown.
        Run(c.after);
        p.back->Click();
        EXPECT_TRUE(p.grid->GetObject().ActiveSelf());
        EXPECT_FALSE(p.root->ActiveSelf());
        EXPECT_TRUE(p.block->ActiveSelf());
        // Waits with the grid showing, so that an effect still on its way when back was pressed
        // has time to appear and be caught.
        Run(2.1f);
        EXPECT_FALSE(p.win->ActiveSelf());
        EXPECT_FALSE(p.fireworks->ActiveSelf());
        EXPECT_FALSE(p.next->GetObject().ActiveSelf());
        EXPECT_FALSE(p.replay->GetObject().ActiveSelf());
        EXPECT_TRUE(p.cover->GetObject().ActiveSelf()) << "ready for the next opening";
        // The cover's own flag stays on while its parent screen is off, so it is ready but not
        // visible.
        EXPECT_FALSE(p.cover->GetObject().ActiveInHierarchy()) << "on the board screen, not over the grid";
    }
}

TEST_F(ManagerTest, EveryWinShowsTheWinEffectAgain) {
    // The win effect was never hidden, so only the first win of a visit showed it.
    auto p = Build({.pictures = 1});
    for (int win = 0; win < 2; ++win) {
        SCOPED_TRACE("win " + std::to_string(win + 1));
        // The second win comes through replay on the same screen, so an effect left showing from
        // the first is caught by the check that follows.
        if (win == 0) p.manager->PuzzleSeleted(ModeSub::Mode3x2, 0);
        else p.replay->Click();
        EXPECT_FALSE(p.win->ActiveSelf());
        ASSERT_TRUE(UntilBatch());
        ASSERT_TRUE(Solve());
        EXPECT_FALSE(p.win->ActiveSelf());
        Run(0.35f);
        EXPECT_TRUE(p.win->ActiveSelf());
    }
}

TEST_F(ManagerTest, TheHelpFliesALoosePieceHomeAndSpendsOne) {
    struct Case { const char* what; int stored; bool helps; int after; };
    // A count below zero is replaced by three before it is spent, so a stored -2 ends as 2 and the
    // help still works.
    const Case cases[] = {{"three left", 3, true, 2}, {"the last one", 1, true, 0}, {"none left", 0, false, 0},
                          {"a broken count reads as three", -2, true, 2}};
    auto p = Build({.pictures = 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs().SetInt("HelpCounter", c.stored);
        trace.clear();
        p.manager->PuzzleSeleted(ModeSub::Mode3x3, 0);
        EXPECT_FALSE(p.help->GetObject().ActiveSelf()) << "no help before the pieces come";
        ASSERT_TRUE(UntilBatch());
        Frames(1);
        EXPECT_TRUE(p.help->GetObject().ActiveSelf());
        // The button stays visible with no helps left, but cannot be pressed.
        EXPECT_EQ(p.help->IsInteractable(), c.helps) << "greyed when it would do nothing";
        const size_t waiting = Waiting().size();
        p.help->Click();
        Run(1.2f);
        // A 3x3 picture has nine pieces, so one help leaves eight undone and a refused press
        // leaves nine.
        EXPECT_EQ(Board()->numPieceUnDone, c.helps ? 8 : 9);
        EXPECT_EQ(Waiting().size(), c.helps ? waiting - 1 : waiting);
        EXPECT_EQ(engine::Prefs().GetInt("HelpCounter", -99), c.after);
        EXPECT_EQ(p.manager->helpText->Text(), std::to_string(c.after));
        for (PuzzlePieceKid* piece : Pieces())
            if (piece->HasDone()) EXPECT_FLOAT_EQ(piece->GetObject().LocalScale().x, 1) << "full size in the picture";
    }
}

TEST_F(ManagerTest, TheHelpWaitsForAPieceThatIsFreeAndGoesWithTheWin) {
    // A single slot means a single loose piece, so holding it leaves the help nothing to take.
    auto p = Build({.pictures = 1, .slots = 1});
    engine::Prefs().SetInt("HelpCounter", 9);
    p.manager->PuzzleSeleted(ModeSub::Mode3x2, 0);
    ASSERT_TRUE(UntilBatch());
    PuzzlePieceKid* only = Waiting().front();
    Press(At(*only));
    Frames(1);
    EXPECT_FALSE(p.manager->HelpReady()) << "the one loose piece is held";
    // Calls the handler directly, past the button, to show that the controller itself refuses and
    // does not rely on the button being greyed.
    p.manager->HelpClick();
    Release();
    Frames(1);
    EXPECT_EQ(engine::Prefs().GetInt("HelpCounter", -99), 9) << "nothing spent";
    ASSERT_TRUE(RunUntil([&] { return p.manager->HelpReady(); }, 2)) << "free again once back in its slot";
    // A 3x2 picture has six pieces, so six helps solve it, and the count goes from 9 to 3 as
    // checked at the end.
    for (int i = 0; i < 6 && !Board()->hasFinish; ++i) {
        ASSERT_TRUE(RunUntil([&] { return p.manager->HelpReady(); }, 10));
        Frames(1); // the button takes presses from the next frame
        ASSERT_TRUE(p.help->Click());
        EXPECT_FALSE(p.manager->HelpReady()) << "not while it flies";
        // The result is not asserted here: if a flight stalls, the next round's wait for HelpReady
        // or the wait for the win after the loop fails.
        RunUntil([&] { return Board()->hasFinish || Board()->stacks.empty(); }, 5);
    }
    ASSERT_TRUE(RunUntil([&] { return Board()->hasFinish; }, 5));
    Frames(1);
    EXPECT_FALSE(p.help->GetObject().ActiveSelf()) << "no help on a solved picture";
    EXPECT_EQ(engine::Prefs().GetInt("HelpCounter", -99), 3);
    EXPECT_EQ(engine::Prefs().GetInt("PuzzleDone_Mode3x2_0", 0), 1) << "a helped picture is solved all the same";
}

TEST_F(ManagerTest, ASecondControllerRemovesItselfAndTheFirstStays) {
    auto p = Build();
    Object* other = world.CreateObject("Another");
    other->AddComponent<PuzzleManager>();
    // The removal is checked after a frame has passed; the whole object goes, not just its
    // component, since its name can no longer be found.
    Frames(1);
    EXPECT_TRUE(logs.Contains("Another instance of PuzzleManager is already exist! Destroying self..."));
    EXPECT_EQ(world.Find("Another"), nullptr);
    EXPECT_EQ(PuzzleManager::Instance(), p.manager);
}

} // namespace
} // namespace puzzletest
