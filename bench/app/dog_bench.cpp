// The dog scenes in figures: the cost of one frame's update (a world step at
// 60 frames a second) and of drawing it headless, at the scenes' busiest
// moments: the toilet with everything on the floor, the bath with the dog
// covered in spots and the tool bar in, and the dressing with a panel open.
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "games/dog/dog_care_manager.h"
#include "games/dog/dog_wc_manager.h"
#include "platform/core/log.h"

using bench_app::BenchRun;

namespace {

// The scene opened through its host and brought to its moment by setUp.
void BM_DogMoment(benchmark::State& state, const char* scene, std::function<bool(BenchRun&)> setUp) {
    engine::SetLogToStderr(false);
    bench_app::MeasureMoment(state, scene, setUp);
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
