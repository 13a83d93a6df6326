#pragma once
// The figure of a scene's frames: after 30 frames that fill the art cache
// (start-up, not a frame), each iteration runs `step` (the child's input
// for that frame), one world step and one drawing, and the counters give
// the mean update and drawing cost per frame and the live objects.
#include <chrono>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"

namespace bench_app {

inline void MeasureFrames(benchmark::State& state, BenchRun& run, const std::function<void(int frame)>& step = {}) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    int frame = 0;
    for (; frame < 30; ++frame) {
        if (step) step(frame);
        run.Frame();
        run.Render();
    }
    double update = 0, render = 0;
    for (auto _ : state) {
        if (step) step(frame++);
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

// A scene opened from home through its host, brought by setUp to the moment
// to measure (false: the moment could not be reached), then measured.
inline void MeasureMoment(benchmark::State& state, const char* scene, const std::function<bool(BenchRun&)>& setUp) {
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
    MeasureFrames(state, run);
}

} // namespace bench_app
