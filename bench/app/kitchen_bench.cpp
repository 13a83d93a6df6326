// The kitchen in figures: one frame's update (a world step at 60 frames a
// second) and its drawing headless, at the scene's busiest moments: the
// counter with the eight bowls glowing, the washing view with the water
// running and the bubbles on the dish, and the table being wiped (the
// finger held on the board, which redraws every frame).
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "games/drawing/drawn_final.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

using bench_app::BenchRun;

namespace {

engine::Object* Find(BenchRun& run, const char* path) { return run.World().FindIncludingInactive(path); }

void BM_KitChenMoment(benchmark::State& state, std::function<bool(BenchRun&)> setUp) {
    engine::SetLogToStderr(false);
    BenchRun run;
    std::string error;
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open("KitChen", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!setUp(run)) {
        state.SkipWithError("the scene's moment could not be reached");
        return;
    }
    bench_app::MeasureFrames(state, run);
}

bool Counter(BenchRun& run) {
    run.Frames(5.2);
    return Find(run, "Counter/Bowl1") != nullptr;
}

// The view as it is while a dish is rinsed.
bool Washing(BenchRun& run) {
    engine::Object* counter = Find(run, "Counter");
    engine::Object* washing = Find(run, "Washing");
    if (!counter || !washing) return false;
    counter->SetActive(false);
    washing->SetActive(true);
    run.Frames(3.5);
    for (const char* path : {"Washing/Water", "Washing/WashHands", "Washing/WashHands/SmallBowl/Bubbles"})
        if (engine::Object* o = Find(run, path)) o->SetActive(true);
    run.Frames(1);
    return Find(run, "Washing/Water")->ActiveInHierarchy();
}

// The cloth held on the table: the board draws under the finger every frame.
bool Wiping(BenchRun& run) {
    engine::Object* table = Find(run, "Table");
    engine::Object* board = Find(run, "Table/TableBoard");
    if (!table || !board) return false;
    Find(run, "Counter")->SetActive(false);
    table->SetActive(true);
    if (engine::Object* wipe = Find(run, "Table/BigCloth/Wipe")) {
        Find(run, "Table/BigCloth")->SetActive(true);
        wipe->SetActive(true);
    }
    board->GetComponent<DrawnFinal>()->SetEnabled(true);
    engine::InputSystem::Of(run.World()).InjectPointerDownAt(board->Position().XY());
    run.Frames(0.5);
    return board->GetComponent<DrawnFinal>()->Ready();
}

BENCHMARK_CAPTURE(BM_KitChenMoment, counter, Counter)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK_CAPTURE(BM_KitChenMoment, washing, Washing)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK_CAPTURE(BM_KitChenMoment, wiping, Wiping)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);

} // namespace
