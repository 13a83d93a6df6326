#pragma once
// The cost of a game's frame as the bench tables show it: once the art
// cache is filled (30 frames drawn first: start-up, not a frame), each
// iteration is one world step of 1/60 s and its drawing by the headless
// renderer, reported as update_ms and render_ms per frame, with the live
// object count.
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"

namespace bench_app {

inline void MeasureFrames(BenchRun& run, benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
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
