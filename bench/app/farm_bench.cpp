// The farm in figures: for each of its stages, the cost of one frame's
// update (the world's step at 60 frames a second) and of drawing it with the
// headless renderer, with the stage open and settled; and scene loads from a
// warm cache (the files already verified in the cache and read before).
#include <chrono>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "games/farm/farm_manager.h"
#include "platform/core/log.h"

using bench_app::BenchRun;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The farm opened through its host, its stage chain begun at stage.
bool OpenFarmAt(BenchRun& run, int stage, std::string& error) {
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open("FarmScene", error)) return false;
    auto* farm = com::wrenlet::mirel::farm::FarmManager::Instance();
    if (!farm || farm->Started()) {
        error = "the farm's manager is missing or started before its stage could be chosen";
        return false;
    }
    farm->firstStage = stage;
    run.Frames(3); // the stage opens and its pieces come in
    if (!farm->StageOpened(stage)) {
        error = "stage " + std::to_string(stage) + " did not open";
        return false;
    }
    return true;
}

void BM_FarmStage(benchmark::State& state) {
    engine::SetLogToStderr(false);
    BenchRun run;
    std::string error;
    if (!OpenFarmAt(run, int(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench_app::MeasureFrames(state, run);
}
BENCHMARK(BM_FarmStage)
    ->DenseRange(1, com::wrenlet::mirel::farm::FarmManager::kStages)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

// One frame that replaces "home" with the scene, built from cached files.
void BM_SceneLoadWarm(benchmark::State& state, const char* scene) {
    engine::SetLogToStderr(false);
    BenchRun run;
    std::string error;
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open(scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        run.World().LoadScene("home");
        run.Frame();
        auto a = Clock::now();
        auto op = run.World().LoadScene(scene);
        run.Frame();
        state.SetIterationTime(Seconds(a, Clock::now()));
        if (op->status != engine::LoadStatus::Succeeded) {
            state.SkipWithError(("the load failed: " + op->error).c_str());
            return;
        }
    }
}
BENCHMARK_CAPTURE(BM_SceneLoadWarm, FarmScene, "FarmScene")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoadWarm, home, "home")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
