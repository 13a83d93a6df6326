// The laundry in figures, next to the farm's stages: the mean cost of one
// frame's update and of drawing it at the scene's two busiest moments.
// Sorting: all eight garments out, a garment dragged in circles over the
// pile and the baskets every frame (contacts, the marks of every garment).
// Washing: the machine running, its drum turning with the four garments
// inside, the machine's hum and the helper cheering every half second.
#include <cmath>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "games/laundry/buong_giat.h"
#include "games/laundry/laundry_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input_system.h"

using bench_app::BenchRun;

namespace {

enum Moment { Sorting = 0, Washing = 1 };

void BM_LaundryFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    BenchRun run;
    std::string error;
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open("laudryroom", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    run.Frames(3.5); // the character has made the clothes touchable
    engine::World& world = run.World();
    auto& input = engine::InputSystem::Of(world);
    if (state.range(0) == Sorting) {
        engine::Object* garment = world.Find("Sorting/WhiteShirt");
        if (!garment) {
            state.SkipWithError("no garment to sort");
            return;
        }
        input.InjectPointerDownAt(garment->Position().XY());
        bench_app::MeasureFrames(state, run, [&](int frame) {
            const float a = float(frame) * 0.15f;
            input.InjectPointerMoveAt({3.5f * std::cos(a), -1.6f + 0.6f * std::sin(a)});
        });
        return;
    }
    engine::Object* sorting = world.Find("Sorting");
    engine::Object* wash = world.FindIncludingInactive("WashColour");
    if (!sorting || !wash) {
        state.SkipWithError("no washing machine");
        return;
    }
    world.Destroy(sorting);
    wash->SetActive(true);
    run.Frames(0.1);
    auto* drum = world.FindObjectOfType<BuongGiat>();
    for (const char* g : {"Shirt", "Jeans", "Scarf", "Dress"})
        if (engine::Object* garment = wash->Find(g)) garment->SetParent(&drum->GetObject(), false);
    drum->giat();
    bench_app::MeasureFrames(state, run, [&](int frame) {
        if (frame % 30 == 0)
            if (LaundryManager* m = LaundryManager::Instance.Get()) m->Cheer();
    });
}
BENCHMARK(BM_LaundryFrame)->Arg(Sorting)->Arg(Washing)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);

} // namespace
