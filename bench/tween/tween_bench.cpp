// Cost of a frame's tweens phase with many tweens running: plain moves,
// punches, sequences, and starting and finishing tweens every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

using namespace engine;

struct Scene {
    World world;
    std::vector<Object*> objects;
    explicit Scene(int n) {
        world.CreateScene("bench");
        for (int i = 0; i < n; ++i) objects.push_back(world.CreateObject("o"));
    }
    TweenSystem& Tweens() { return TweenSystem::Of(world); }
};

// One frame: the world's step with its tweens phase.
void RunFrames(benchmark::State& state, Scene& s) {
    for (auto _ : state) {
        s.world.Step(1 / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MoveTweens(benchmark::State& state) {
    Scene s(int(state.range(0)));
    for (Object* o : s.objects) Tween::Move(o, {5, 3, 0}, 2).SetLoops(-1, LoopType::Yoyo);
    RunFrames(state, s);
}
BENCHMARK(BM_MoveTweens)->Arg(1000);

void BM_NoTweens(benchmark::State& state) {
    // the same frame without tweens, to subtract
    Scene s(int(state.range(0)));
    s.Tweens();
    RunFrames(state, s);
}
BENCHMARK(BM_NoTweens)->Arg(1000);

void BM_PunchTweens(benchmark::State& state) {
    Scene s(int(state.range(0)));
    for (Object* o : s.objects) Tween::PunchScale(o, {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1).SetLoops(-1);
    RunFrames(state, s);
}
BENCHMARK(BM_PunchTweens)->Arg(1000);

void BM_Sequences(benchmark::State& state) {
    // 1000 tweens in all: 250 sequences of four
    Scene s(int(state.range(0)) / 4);
    for (Object* o : s.objects)
        Sequence::Create()
            .Append(Tween::ScaleY(o, 1.06f, 0.06f).SetLoops(2, LoopType::Yoyo))
            .Append(Tween::LocalMoveY(o, 0.1f, 0.06f).SetLoops(2, LoopType::Yoyo))
            .Join(Tween::LocalRotate(o, 10, 0.12f))
            .AppendCallback([] {})
            .Append(Tween::MoveX(o, 1, 0.2f))
            .SetLoops(-1);
    RunFrames(state, s);
}
BENCHMARK(BM_Sequences)->Arg(1000);

void BM_StartAndFinishEveryFrame(benchmark::State& state) {
    // short tweens replaced as they end: creation, one step, completion, removal
    Scene s(int(state.range(0)));
    for (auto _ : state) {
        for (Object* o : s.objects) Tween::MoveX(o, 1, 0);
        s.world.Step(1 / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StartAndFinishEveryFrame)->Arg(1000);

void BM_KillByTarget(benchmark::State& state) {
    Scene s(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (Object* o : s.objects) Tween::MoveX(o, 1, 10);
        state.ResumeTiming();
        for (Object* o : s.objects) Tween::Kill(o);
        state.PauseTiming();
        s.world.Step(1 / 60.0f); // drops the killed ones
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KillByTarget)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
