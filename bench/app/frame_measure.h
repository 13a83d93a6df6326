#pragma once
// One frame of a game as the benchmarks count it: the world's step (update)
// and its drawing (render), each a mean per frame, with the live objects;
// measured once thirty frames have warmed the art cache up.
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"

namespace bench_app {

inline void MeasureFrames(benchmark::State& state, BenchRun& run) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); };
    // The first drawings fill the art cache (glyphs, shapes); that is start-up, not a frame.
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
