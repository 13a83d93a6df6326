// One frame of a busy scene: 2,000 objects, 500 running routines and 500
// components with a frame hook. A figure to watch, not a test.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"

namespace {

struct Spinner : engine::Component {
    void OnUpdate() override {
        auto& o = GetObject();
        // Scaled by the frame time, so the turn is 90 degrees a second: 1.5 degrees in a step of
        // 1/60 s.
        o.SetLocalRotation(o.LocalRotation() + 90.0f * engine::DeltaTime());
    }
};

struct Waiter : engine::Component {
    int laps = 0;
    engine::Routine Loop() {
        for (;;) {
            // At 60 steps a second this sleeps for about 15 frames, so most steps resume only some
            // of the routines, or none.
            co_await engine::Wait(0.25f);
            ++laps;
            co_await engine::NextFrame();
        }
    }
    void OnStart() override { StartRoutine(Loop()); }
};

void BusyFrame(benchmark::State& state) {
    engine::World world;
    world.CreateScene("bench");
    // Objects 0 to 499 spin, 500 to 999 wait, and the other 1,000 carry no component.
    for (int i = 0; i < 2000; ++i) {
        engine::Object* o = world.CreateObject("o" + std::to_string(i));
        if (i < 500) o->AddComponent<Spinner>();
        else if (i < 1000) o->AddComponent<Waiter>();
    }
    // An untimed first step, so that start-up work such as Waiter launching its routine stays out
    // of the figures.
    world.Step(1 / 60.f);
    for (auto _ : state) world.Step(1 / 60.f);
    state.counters["routines"] = double(world.Routines().Count());
}
BENCHMARK(BusyFrame)->Unit(benchmark::kMicrosecond);

void HierarchyWorldPosition(benchmark::State& state) {
    engine::World world;
    world.CreateScene("bench");
    engine::Object* parent = nullptr;
    // Each object becomes the parent of the next, so the loop ends with the deepest of eight
    // levels, whose world position depends on all seven above it.
    for (int i = 0; i < 8; ++i) {
        parent = world.CreateObject("level", parent);
        parent->SetLocalPosition({1, 0, 0});
        parent->SetLocalRotation(10);
    }
    for (auto _ : state) benchmark::DoNotOptimize(parent->Position());
}
BENCHMARK(HierarchyWorldPosition);

} // namespace

BENCHMARK_MAIN();
