// The picture grid: one button per picture, the two mode tabs (the selected
// one again does nothing, another refills every button and replays its
// entrance), the stars on solved pictures, the picture marked to try next, and a
// tap that opens the board and remembers the picture.
#include "games/puzzle/puzzle_progress.h"
#include "platform/prefs/prefs.h"
#include "toolkit/next_touch.h"
#include "tests/games/puzzle/puzzle_fixture.h"

namespace puzzletest {
namespace {

class GridTest : public PuzzleTest {
protected:
    static Object* Card(PuzzleItem* item) { return item->GetObject().Child(0); }
    // Marked as the next thing to touch, and a press there would reach it.
    bool Marked(PuzzleItem* item) {
        for (const auto& r : toolkit::NextTouch::Ready(world))
            if (r.item == &item->GetObject()) return true;
        return false;
    }
    static bool Starred(PuzzleItem* item) { return item->doneMark->ActiveSelf(); }
    std::vector<PuzzleItem*> Items(const PuzzleParts& p) const {
        std::vector<PuzzleItem*> out;
        for (auto& h : p.grid->puzzleItems) out.push_back(h.Get());
        return out;
    }
};

TEST_F(GridTest, OneButtonPerPictureUnderTheFirstTab) {
    auto p = Build({.pictures = 4});
    std::vector<PuzzleItem*> items = Items(p);
    ASSERT_EQ(items.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(items[size_t(i)], nullptr);
        EXPECT_EQ(items[size_t(i)]->IndexInTable(), i);
        EXPECT_EQ(items[size_t(i)]->mode, ModeSub::Mode3x3);
        EXPECT_EQ(items[size_t(i)]->PuzzleIcon()->sprite, p.grid->iconSprites[size_t(i)]);
        EXPECT_EQ(items[size_t(i)]->GetObject().Parent(), p.grid->puzzleItemContent.Get());
    }
    EXPECT_EQ(p.grid->curTab.Get(), p.tabs[0]);
    EXPECT_EQ(p.tabs[0]->iconImage->sprite, p.tabs[0]->sprites[0]) << "the selected look";
    EXPECT_EQ(p.tabs[1]->iconImage->sprite, p.tabs[1]->sprites[1]);
}

TEST_F(GridTest, AnotherTabRefillsEveryButtonAndTheSameTabDoesNothing) {
    auto p = Build({.pictures = 3});
    Run(0.6f); // the first entrance is over
    std::vector<PuzzleItem*> items = Items(p);
    const float rest = Card(items[0])->LocalPosition().y;
    // the selected tab again: nothing moves
    p.tabs[0]->GetObject().GetComponent<engine::UiButton>()->Click();
    Frames(1);
    for (PuzzleItem* item : items) {
        EXPECT_FALSE(item->lockAnim);
        EXPECT_FLOAT_EQ(Card(item)->LocalPosition().y, rest);
    }
    // the other tab: every button in its mode, each rising into place
    p.tabs[1]->GetObject().GetComponent<engine::UiButton>()->Click();
    EXPECT_EQ(p.grid->curTab.Get(), p.tabs[1]);
    EXPECT_EQ(p.tabs[1]->iconImage->sprite, p.tabs[1]->sprites[0]);
    EXPECT_EQ(p.tabs[0]->iconImage->sprite, p.tabs[0]->sprites[1]);
    Frames(1);
    for (PuzzleItem* item : items) {
        EXPECT_EQ(item->mode, ModeSub::Mode3x2);
        EXPECT_TRUE(item->lockAnim);
        EXPECT_LT(Card(item)->LocalPosition().y, rest - PuzzleItem::kEntranceDrop * 0.8f) << "starting below";
    }
    Run(PuzzleItem::kEntranceSeconds);
    for (PuzzleItem* item : items) {
        EXPECT_FALSE(item->lockAnim);
        EXPECT_FLOAT_EQ(Card(item)->LocalPosition().y, rest) << "back at rest, not lower";
    }
    // a change back while the rise runs does not lower the rest place
    p.tabs[0]->GetObject().GetComponent<engine::UiButton>()->Click();
    Run(0.2f);
    p.tabs[1]->GetObject().GetComponent<engine::UiButton>()->Click();
    Run(1);
    for (PuzzleItem* item : items) {
        EXPECT_FALSE(item->lockAnim);
        EXPECT_FLOAT_EQ(Card(item)->LocalPosition().y, rest);
    }
}

TEST_F(GridTest, StarsShowThePicturesSolvedInTheTabsMode) {
    engine::Prefs().SetInt("PuzzleDone_Mode3x3_0", 1);
    engine::Prefs().SetInt("PuzzleDone_Mode3x2_1", 1);
    engine::Prefs().SetInt("PuzzleDone_Mode3x3_2", 7); // not a stored win
    auto p = Build({.pictures = 3});
    std::vector<PuzzleItem*> items = Items(p);
    EXPECT_EQ((std::vector<bool>{Starred(items[0]), Starred(items[1]), Starred(items[2])}), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(logs.Contains("\"PuzzleDone_Mode3x3_2\" is 7"));
    p.tabs[1]->GetObject().GetComponent<engine::UiButton>()->Click();
    EXPECT_EQ((std::vector<bool>{Starred(items[0]), Starred(items[1]), Starred(items[2])}), (std::vector<bool>{false, true, false}));
}

struct PulseCase {
    const char* what;
    int lastChosen; // -1: never stored
    std::vector<int> solved;
    int pulsing;
};

class Suggestion : public GridTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(Suggestion, ThePictureToTryNextIsMarked) {
    const PulseCase& c = GetParam();
    if (c.lastChosen >= 0) PuzzleProgress::SetLastChosen(c.lastChosen);
    for (int i : c.solved) PuzzleProgress::SetSolved(ModeSub::Mode3x3, i, true);
    auto p = Build({.pictures = 4});
    std::vector<PuzzleItem*> items = Items(p);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Marked(items[size_t(i)]), i == c.pulsing) << i;
    EXPECT_EQ(toolkit::NextTouch::Count(world), 1) << "one picture at a time";
}

INSTANTIATE_TEST_SUITE_P(
    Grid, Suggestion,
    ::testing::Values(PulseCase{"a fresh start", -1, {}, 0}, PulseCase{"the one chosen last, not solved yet", 2, {}, 2},
                      PulseCase{"after the one chosen last, solved", 1, {1}, 2}, PulseCase{"past the end it wraps", 3, {3, 0}, 1},
                      PulseCase{"every picture solved: the one chosen last", 2, {0, 1, 2, 3}, 2},
                      PulseCase{"a stored choice outside the list", 40, {}, 0}),
    [](const ::testing::TestParamInfo<PulseCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(GridTest, ATapOpensTheBoardInTheTabsModeAndRemembersThePicture) {
    auto p = Build({.pictures = 3});
    p.tabs[1]->GetObject().GetComponent<engine::UiButton>()->Click();
    PuzzleItem* item = Items(p)[2];
    item->GetObject().GetComponent<engine::UiButton>()->Click();
    EXPECT_EQ(engine::Prefs().GetInt("PuzzleItemSeleted", -1), 2);
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->mode, ModeSub::Mode3x2);
    EXPECT_EQ(Board()->Index(), 2);
    EXPECT_FALSE(p.grid->GetObject().ActiveSelf());
    // back on the grid the solved picture has its star and the next one is marked
    ASSERT_TRUE(UntilBatch());
    ASSERT_TRUE(Solve());
    p.back->Click();
    Frames(1);
    EXPECT_TRUE(Starred(item));
    EXPECT_FALSE(Marked(item));
    EXPECT_TRUE(Marked(Items(p)[0])) << "after picture 2 comes picture 0";
}

} // namespace
} // namespace puzzletest
