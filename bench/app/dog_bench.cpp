// The dog scenes in figures: the cost of one frame's update (a world step at
// 60 frames a second) and of drawing it headless, at the scenes' busiest
// moments: the toilet with everything on the floor, the bath with the dog
// covered in spots and the tool bar in, and the dressing with a panel open.
#include <chrono>
#include <functional>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "games/dog/dog_care_manager.h"
#include "games/dog/dog_wc_manager.h"
#include "platform/core/log.h"

using bench_app::BenchRun;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

void Measure(benchmark::State& state, const char* scene, const std::function<bool(BenchRun&)>& setUp) {
    engine::SetLogToStderr(false);
    BenchRun run;
    std::string error;
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open(scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!setUp(run)) {
        state.SkipWithError("the scene's moment could not be reached");
        return;
    }
    // The first drawings fill the art cache; that is start-up, not a frame.
    for (int i = 0; i < 30; ++i) {
        run.Frame();
        run.Render();
    }
    double update = 0, render = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        run.Frame();
        auto b = Clock::now();
        run.Render();
        auto c = Clock::now();
        update += Seconds(a, b);
        render += Seconds(b, c);
        state.SetIterationTime(Seconds(a, c));
    }
    state.counters["update_ms"] = benchmark::Counter(update * 1000, benchmark::Counter::kAvgIterations);
    state.counters["render_ms"] = benchmark::Counter(render * 1000, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = double(run.World().LiveObjectCount());
}

void BM_DogMoment(benchmark::State& state, const char* scene, std::function<bool(BenchRun&)> setUp) {
    Measure(state, scene, setUp);
}

bool Toilet(BenchRun& run) {
    run.Frames(2);
    return DogWcManager::Get() != nullptr;
}

bool Bath(BenchRun& run) {
    DogWcManager* m = DogWcManager::Get();
    if (!m) return false;
    for (int i = 0; i < DogWcManager::kBags; ++i) m->CountTuiRac();
    m->StartCleanDog();
    run.Frames(2);
    return m->ItemGroup && m->ItemGroup->ActiveInHierarchy();
}

bool DressingPanel(BenchRun& run) {
    run.Frames(3);
    DogCareManager* m = DogCareManager::instance.Get();
    if (!m) return false;
    m->MainItemClick(0);
    run.Frames(1);
    return m->isShow;
}

BENCHMARK_CAPTURE(BM_DogMoment, DogRoom_toilet, "DogRoom", Toilet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK_CAPTURE(BM_DogMoment, DogRoom_bath, "DogRoom", Bath)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK_CAPTURE(BM_DogMoment, DogDecode_panel, "DogDecode", DressingPanel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

} // namespace
