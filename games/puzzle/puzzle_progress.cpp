/*
 * Keeps the puzzle's progress in the engine's preference store: the solved pictures, the picture
 * chosen last and, through SaveUltil, the number of helps. The two kinds of int key are read
 * through ReadInt, which settles absence and wrong kinds, and each caller then checks the range of
 * what comes back. Nothing is cached in this class.
 */
#include "games/puzzle/puzzle_progress.h"

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "shell/save_ultil.h"

namespace com::wrenlet::mirel::puzzle {

namespace {
// An int key read as an int: absent gives the default quietly, a value of
// another kind gives it with a warning (the store reads it as the default too).
int ReadInt(const std::string& key, int fallback) {
    auto& prefs = engine::Prefs();
    const engine::PrefKind kind = prefs.KeyKind(key);
    if (kind == engine::PrefKind::None) return fallback;
    if (kind != engine::PrefKind::Int) {
        engine::LogWarning("PuzzleProgress: \"" + key + "\" holds no whole number; read as " + std::to_string(fallback));
        return fallback;
    }
    return prefs.GetInt(key, fallback);
}
} // namespace

// The mode's name is part of the stored key, so renaming a mode leaves its solved marks behind
// under the old name.
std::string PuzzleProgress::DoneKey(ModeSub mode, int index) {
    return std::string("PuzzleDone_") + ModeName(mode) + "_" + std::to_string(index);
}

bool PuzzleProgress::IsSolved(ModeSub mode, int index) {
    const std::string key = DoneKey(mode, index);
    const int value = ReadInt(key, 0);
    if (value != 0 && value != 1) {
        engine::LogWarning("PuzzleProgress: \"" + key + "\" is " + std::to_string(value) +
                           ", neither 0 nor 1; the picture counts as not solved");
        return false;
    }
    return value == 1;
}

void PuzzleProgress::SetSolved(ModeSub mode, int index, bool solved) {
    engine::Prefs().SetInt(DoneKey(mode, index), solved ? 1 : 0);
}

int PuzzleProgress::LastChosen(int pictureCount) {
    const int value = ReadInt(kLastChosenKey, 0);
    if (value < 0 || value >= pictureCount) {
        // An absent key also lands here when pictureCount is 0, since 0 >= 0; this test keeps that
        // case out of the log.
        if (engine::Prefs().HasKey(kLastChosenKey))
            engine::LogWarning(std::string("PuzzleProgress: \"") + kLastChosenKey + "\" is " + std::to_string(value) +
                               ", outside the " + std::to_string(pictureCount) + " pictures; read as 0");
        return 0;
    }
    return value;
}

void PuzzleProgress::SetLastChosen(int index) { engine::Prefs().SetInt(kLastChosenKey, index); }

int PuzzleProgress::HelpLeft() { return SaveUltil::HelpCounter(); }

bool PuzzleProgress::SpendHelp() {
    // With 1 help left this stores 0 and returns true; the next call sees 0 and returns false
    // without writing.
    const int left = SaveUltil::HelpCounter();
    if (left <= 0) return false;
    SaveUltil::SetHelpCounter(left - 1);
    return true;
}

} // namespace com::wrenlet::mirel::puzzle
