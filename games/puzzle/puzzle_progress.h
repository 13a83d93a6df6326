#pragma once
// PuzzleProgress: the puzzle's stored keys. Anything may be found in the
// store (an older build, a damaged file), so every read is checked and falls
// back to the key's default with a warning; a write never fails the game.
//
//   "PuzzleDone_" + mode name + "_" + index   1 solved, 0 or absent not solved;
//                                             any other value reads as not solved
//   "PuzzleItemSeleted"                       the picture chosen last; a value
//                                             outside the picture list reads as 0
//   "HelpCounter"                             helps left (SaveUltil::HelpCounter)
#include <string>

#include "games/puzzle/mode_sub.h"

namespace com::wrenlet::mirel::puzzle {

class PuzzleProgress {
public:
    PuzzleProgress() = delete;

    static constexpr const char* kLastChosenKey = "PuzzleItemSeleted";

    // "PuzzleDone_Mode3x2_4" for picture 4 of the 3 x 2 mode.
    static std::string DoneKey(ModeSub mode, int index);
    static bool IsSolved(ModeSub mode, int index);
    static void SetSolved(ModeSub mode, int index, bool solved);

    // The picture chosen last, within 0..pictureCount - 1 (0 when there is none).
    static int LastChosen(int pictureCount);
    static void SetLastChosen(int index);

    // Helps left, and spending one: false when none is left.
    static int HelpLeft();
    static bool SpendHelp();
};

} // namespace com::wrenlet::mirel::puzzle
