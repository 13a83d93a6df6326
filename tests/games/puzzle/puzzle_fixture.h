#pragma once
// A puzzle scene built in code, small enough to reason about: a picture
// 3 units a side centred on the origin (3 x 3 pieces of 1 x 1, or 3 x 2
// pieces of 1 x 1.5), slots right of x = 2, the dealing point far off, the
// character with animations that only last, the board screen's buttons and
// the grid of picture buttons. The world runs in frames of 1/60 s with the
// preferences in memory; presses go through the input system, so they find
// pieces as in play, and the sounds the scene's sound controller starts are
// collected ("game1@Loa1" is callSoundGame(1)).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/puzzle/mode_sub.h"
#include "games/puzzle/puzzle_chapter.h"
#include "games/puzzle/puzzle_controller_kid.h"
#include "games/puzzle/puzzle_item.h"
#include "games/puzzle/puzzle_main_manager.h"
#include "games/puzzle/puzzle_manager.h"
#include "games/puzzle/puzzle_piece_kid.h"
#include "games/puzzle/tab_mode.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "tests/support/sound_recorder.h"

namespace puzzletest {

using namespace com::wrenlet::mirel::puzzle;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

inline constexpr float kPictureSide = 3; // the picture's side, centred on the origin

struct Options {
    int pictures = 3;
    int slots = 4;
    bool board3x3 = true;
    bool board3x2 = true;
};

struct PuzzleParts {
    PuzzleManager* manager = nullptr;
    PuzzleMainManager* grid = nullptr;
    PuzzleChapter* chapter = nullptr;
    std::vector<TabMode*> tabs; // 3 x 3, then 3 x 2
    engine::UiButton* back = nullptr;
    engine::UiButton* replay = nullptr;
    engine::UiButton* next = nullptr;
    engine::UiButton* help = nullptr;
    engine::UiImage* cover = nullptr;
    Object* block = nullptr;
    Object* win = nullptr;
    Object* fireworks = nullptr;
    Object* root = nullptr;
    std::vector<Object*> slots;
};

class PuzzleTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::World world;
    engine::LogCapture logs;
    testsupport::SoundRecorder soundLog{world};
    std::vector<std::string> trace; // the "puzzle" trace lines

    PuzzleTest();
    ~PuzzleTest() override;

    PuzzleParts Build(Options options = {});

    // ---- time
    void Run(float seconds);
    void Frames(int n);
    bool RunUntil(const std::function<bool()>& cond, float timeout = 30);
    double Now() const { return world.Time().time; }
    int Sounds(const std::string& sound) const { return soundLog.Count(sound); }
    // The "puzzle" trace lines holding text.
    int Traced(const std::string& text) const;

    // ---- the board in play
    PuzzleControllerKid* Board() const;
    PuzzlePieceKid* Piece(int k) const;
    std::vector<PuzzlePieceKid*> Pieces() const;
    // Pieces waiting in the slots, neither held nor flying.
    std::vector<PuzzlePieceKid*> Waiting() const;
    // Opens a picture and runs until its first batch has landed.
    void OpenAndDeal(ModeSub mode, int index);
    // Runs until the board has a batch waiting (false on timeout).
    bool UntilBatch(float timeout = 15);
    // The place of piece k in the picture (its template position).
    static Vec2 PlaceOf(ModeSub mode, int k);

    // ---- the pointer
    engine::InputSystem& Input() { return engine::InputSystem::Of(world); }
    void Press(Vec2 at);
    void MoveTo(Vec2 at);
    void Release();
    void Tap(Vec2 at);
    // Press the piece where it stands, move to `to` in frames over seconds, release.
    void Drag(PuzzlePieceKid& piece, Vec2 to, float seconds = 0.2f);
    // Places every piece of the board by dragging it home, batch after batch.
    ::testing::AssertionResult Solve();

    static Vec2 At(const engine::Component& c) { return c.GetObject().Position().XY(); }

private:
    int traceSink = 0;
};

} // namespace puzzletest
