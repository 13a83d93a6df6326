// The merge scene in figures: one frame's update and drawing at its three
// busiest moments: the selection screen with its three characters, the
// machine's three reels spinning beside the character, and the finished
// character dancing.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "games/merge/mechine_slot.h"
#include "games/merge/merge_scene_manger.h"
#include "games/merge/merge_select.h"
#include "games/merge/merge_spine_ctrl.h"
#include "platform/core/log.h"

using bench_app::BenchRun;
namespace merger = com::wrenlet::mirel::merger;

namespace {

enum MergeMoment { kSelecting = 0, kSpinning = 1, kDancing = 2 };

bool OpenMergeAt(BenchRun& run, int moment, std::string& error) {
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open("MergeScene", error)) return false;
    run.Frames(1.5); // the characters drop into their places
    merger::MergeSceneManger* m = merger::MergeSceneManger::Instance();
    if (!m || m->mergeSelects.empty()) {
        error = "the merge scene's manager or its characters are missing";
        return false;
    }
    if (moment == kSelecting) return true;
    m->MergeSelecetClick(*m->mergeSelects[0].Get());
    run.Frames(2.5 + 3.05); // the pick, the drop, and the first spin begun (the warm-up frames run into it)
    if (moment == kSpinning) return true;
    merger::MergeSpineCtrl* character = m->curMergeSpineCtrl.Get();
    if (!character) {
        error = "no character was built";
        return false;
    }
    for (int i = 0; i < int(character->pieceTypes.size()); ++i) character->ChangleAnimation(i);
    run.Frames(4.5); // the finish: win, then the dance
    return true;
}

void BM_MergeFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    BenchRun run;
    std::string error;
    if (!OpenMergeAt(run, int(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench_app::MeasureFrames(state, run);
}
// A spin lasts about two seconds: a short measuring time keeps the frames
// inside the moment they stand for.
BENCHMARK(BM_MergeFrame)->DenseRange(kSelecting, kDancing)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);

} // namespace
