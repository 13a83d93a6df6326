// The puzzle's stored keys: their names, and what a broken stored value
// reads as (a warning and the key's default, never a crash or a false win).
#include <functional>

#include <gtest/gtest.h>

#include "games/puzzle/puzzle_progress.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace puzzletest {
namespace {

using namespace com::wrenlet::mirel::puzzle;

// Checks how the puzzle's progress is stored and read back, without building a scene. The tests
// write raw values through the preferences, some of them with the wrong type or out of range, then
// read them through PuzzleProgress and compare the result and the number of warnings. GoogleTest
// makes a new fixture for each test, so the constructor selects the in-memory preferences before
// every test body.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() { engine::UsePrefsInMemory(); }
};

TEST_F(ProgressTest, KeysNameTheModeAndThePictureInDecimal) {
    struct Case { ModeSub mode; int index; const char* key; };
    const Case cases[] = {{ModeSub::Mode3x3, 0, "PuzzleDone_Mode3x3_0"},
                          {ModeSub::Mode3x2, 0, "PuzzleDone_Mode3x2_0"},
                          {ModeSub::Mode3x2, 4, "PuzzleDone_Mode3x2_4"},
                          {ModeSub::Mode3x3, 12, "PuzzleDone_Mode3x3_12"}};
    for (const Case& c : cases) {
        EXPECT_EQ(PuzzleProgress::DoneKey(c.mode, c.index), c.key);
        PuzzleProgress::SetSolved(c.mode, c.index, true);
        // Reading by the literal key ties the setter to the stored name, and the default of -1
        // tells a missing key from a stored 0.
        EXPECT_EQ(engine::Prefs().GetInt(c.key, -1), 1) << c.key;
        PuzzleProgress::SetSolved(c.mode, c.index, false);
        EXPECT_EQ(engine::Prefs().GetInt(c.key, -1), 0) << c.key << ": replay stores 0";
    }
}

// Only the integer 1 counts as a win. The text "1" and the number 1.0 are refused for their type,
// each with a warning, while an absent key and 0 are ordinary unsolved states and stay silent.
TEST_F(ProgressTest, OnlyAStoredOneIsSolvedAndAnythingOddIsSaid) {
    struct Case { const char* what; std::function<void()> store; bool solved; bool warned; };
    const char* key = "PuzzleDone_Mode3x3_2";
    const Case cases[] = {
        {"absent", [] {}, false, false},
        {"1", [&] { engine::Prefs().SetInt(key, 1); }, true, false},
        {"0", [&] { engine::Prefs().SetInt(key, 0); }, false, false},
        {"2", [&] { engine::Prefs().SetInt(key, 2); }, false, true},
        {"-1", [&] { engine::Prefs().SetInt(key, -1); }, false, true},
        {"the text 1", [&] { engine::Prefs().SetString(key, "1"); }, false, true},
        {"the number 1.0", [&] { engine::Prefs().SetFloat(key, 1.0f); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's value, whatever its type, so that the absent case and each
        // new store start without one.
        engine::Prefs().DeleteKey(key);
        c.store();
        // The capture begins after the store, so only warnings from the read are counted; the
        // other mode is read after the count and cannot add to it.
        engine::LogCapture logs;
        EXPECT_EQ(PuzzleProgress::IsSolved(ModeSub::Mode3x3, 2), c.solved);
        EXPECT_EQ(logs.CountAt(engine::LogLevel::Warning), c.warned ? 1 : 0);
        EXPECT_FALSE(PuzzleProgress::IsSolved(ModeSub::Mode3x2, 2)) << "the other mode is not touched";
    }
}

// The valid range runs from 0 to count - 1: with ten pictures 9 is kept and 10 falls back to 0.
// The same stored 7 would be good in a list of ten but falls back to 0 in a list of four.
TEST_F(ProgressTest, ThePictureChosenLastIsWithinTheListOrTheFirst) {
    struct Case { const char* what; std::function<void()> store; int count; int read; bool warned; };
    const Case cases[] = {
        {"never chosen", [] {}, 10, 0, false},
        {"picture 3", [] { PuzzleProgress::SetLastChosen(3); }, 10, 3, false},
        {"the last one", [] { PuzzleProgress::SetLastChosen(9); }, 10, 9, false},
        {"past the list", [] { PuzzleProgress::SetLastChosen(10); }, 10, 0, true},
        {"a list that shrank", [] { PuzzleProgress::SetLastChosen(7); }, 4, 0, true},
        {"negative", [] { PuzzleProgress::SetLastChosen(-2); }, 10, 0, true},
        {"a text", [] { engine::Prefs().SetString("PuzzleItemSeleted", "three"); }, 10, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs().DeleteKey("PuzzleItemSeleted");
        c.store();
        // Started after the store for the same reason as above: the expected warning belongs to
        // LastChosen, not to the writing.
        engine::LogCapture logs;
        EXPECT_EQ(PuzzleProgress::LastChosen(c.count), c.read);
        EXPECT_EQ(logs.CountAt(engine::LogLevel::Warning), c.warned ? 1 : 0);
    }
}

TEST_F(ProgressTest, AHelpIsSpentOnlyWhenOneIsLeft) {
    struct Case { const char* what; int stored; bool spent; int after; };
    const Case cases[] = {{"three", 3, true, 2}, {"one", 1, true, 0}, {"none", 0, false, 0},
                          {"a negative count reads as three", -5, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs().SetInt("HelpCounter", c.stored);
        // One call both answers and stores: 3 gives true and leaves 2, 0 gives false and stays 0,
        // and -5 is first read as 3 and so leaves 2.
        EXPECT_EQ(PuzzleProgress::SpendHelp(), c.spent);
        EXPECT_EQ(engine::Prefs().GetInt("HelpCounter", -99), c.after);
    }
    // The loop left a count behind, so the key is deleted to reach the default.
    engine::Prefs().DeleteKey("HelpCounter");
    EXPECT_EQ(PuzzleProgress::HelpLeft(), 3) << "three when never stored";
}

} // namespace
} // namespace puzzletest
