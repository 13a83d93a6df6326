// The car scene in figures: the cost of one frame's update (a world step at
// 60 frames a second) and of drawing it headless, at its busiest moments:
// the wash with every leaf, drop, soap spot and stain on the car, the drive
// (wheels spinning, the body bouncing, the car leaving) and the decoration
// with a panel open.
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "games/car/decore_xe_mananger.h"
#include "games/car/rua_xe_manager.h"
#include "platform/core/log.h"

using bench_app::BenchRun;

namespace {

void BM_CarMoment(benchmark::State& state, std::function<bool(BenchRun&)> setUp) {
    engine::SetLogToStderr(false);
    bench_app::MeasureMoment(state, "CarCare", setUp);
}

bool Wash(BenchRun& run) {
    run.Frames(2);
    return RuaXeManager::Get() != nullptr;
}

bool Drive(BenchRun& run) {
    run.Frames(1);
    RuaXeManager* m = RuaXeManager::Get();
    if (!m) return false;
    m->KetThucRuaXe();
    run.Frames(1.5);
    return m->Ended();
}

bool DecorationPanel(BenchRun& run) {
    run.Frames(1);
    RuaXeManager* m = RuaXeManager::Get();
    if (!m) return false;
    m->SwapToDecore();
    run.Frames(3.5);
    DecoreXeMananger* deco = DecoreXeMananger::instance.Get();
    return deco && deco->EntryDone();
}

BENCHMARK_CAPTURE(BM_CarMoment, CarCare_wash, Wash)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK_CAPTURE(BM_CarMoment, CarCare_drive, Drive)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK_CAPTURE(BM_CarMoment, CarCare_decoration, DecorationPanel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

} // namespace
