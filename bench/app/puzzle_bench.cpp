// The puzzles in figures: the cost of one frame's update (the world's step
// at 60 frames a second) and of drawing it with the headless renderer, on
// each screen of "PuzzleScene" once settled: the grid of painted pictures,
// a board with its first batch in the tray (nine pieces, each drawing the
// whole picture through its mask), the same while a piece is dragged, and
// a solved board under its fireworks. Also the scene's load, which paints
// the ten pictures.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "games/puzzle/puzzle_controller_kid.h"
#include "games/puzzle/puzzle_manager.h"
#include "games/puzzle/puzzle_piece_kid.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs.h"

using bench_app::BenchRun;
using namespace com::wrenlet::mirel::puzzle;

namespace {

enum Screen { Grid = 0, Tray = 1, Dragging = 2, Fireworks = 3 };
constexpr const char* kScreenNames[] = {"grid", "tray", "dragging", "fireworks"};

bool Settle(BenchRun& run, Screen screen, std::string& error) {
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open("PuzzleScene", error)) return false;
    PuzzleManager* m = PuzzleManager::Instance();
    if (!m) {
        error = "the puzzle's controller is missing";
        return false;
    }
    run.Frames(1);
    if (screen == Grid) return true;
    if (screen == Fireworks) engine::Prefs().SetInt("PuzzleDone_Mode3x3_0", 1);
    m->PuzzleSeleted(ModeSub::Mode3x3, 0);
    run.Frames(screen == Fireworks ? 1.5 : 8); // the cover lifts, the wizard calls, the pieces come
    PuzzleControllerKid* board = m->CurrentBoard();
    if (!board || (screen != Fireworks && !board->CanHelp())) {
        error = "the board did not deal its pieces";
        return false;
    }
    if (screen == Dragging) {
        // A loose piece held over the picture for as long as the benchmark runs.
        PuzzlePieceKid* piece = board->HelpCandidate();
        auto& input = engine::InputSystem::Of(run.World());
        input.InjectPointerDownAt(piece->GetObject().Position().XY());
        run.Frame();
        input.InjectPointerMoveAt({-1, 0});
        run.Frame();
        if (!piece->isDrag) {
            error = "the piece could not be taken";
            return false;
        }
    }
    return true;
}

void BM_PuzzleScreen(benchmark::State& state) {
    engine::SetLogToStderr(false);
    BenchRun run;
    std::string error;
    if (!Settle(run, Screen(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench_app::MeasureFrames(state, run);
    state.SetLabel(kScreenNames[state.range(0)]);
}
BENCHMARK(BM_PuzzleScreen)->DenseRange(Grid, Fireworks)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);

} // namespace
