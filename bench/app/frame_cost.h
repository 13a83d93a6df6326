#pragma once
// Opening a scene for a figure, and one scene's frame in figures: the cost of a world step at 60 frames a
// second and of drawing it headless, measured on an open run. The first
// drawings fill the art cache (glyphs, shapes); that is start-up, not a
// frame, so they are left out. Reports update_ms, render_ms (means per
// frame) and the live objects.
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "platform/core/log.h"

namespace bench_app {

// Starts the run and opens the scene the way the game does, quiet; on a
// failure the benchmark is skipped with the reason and false comes back.
inline bool OpenOrSkip(BenchRun& run, const char* scene, benchmark::State& state) {
    engine::SetLogToStderr(false);
    std::string error;
    if (run.Start(error) && run.FramesUntilScene("home") && run.Open(scene, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

inline void MeasureFrames(BenchRun& run, benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); };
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
        update += seconds(a, b);
        render += seconds(b, c);
        state.SetIterationTime(seconds(a, c));
    }
    state.counters["update_ms"] = benchmark::Counter(update * 1000, benchmark::Counter::kAvgIterations);
    state.counters["render_ms"] = benchmark::Counter(render * 1000, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = double(run.World().LiveObjectCount());
}

} // namespace bench_app
