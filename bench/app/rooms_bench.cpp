// The living room and the bedroom in figures, next to the farm's stages:
// the mean cost of one frame's update and of drawing it at the rooms'
// busiest moment, the sponge crossing the whole window every frame while
// both of its boards (the cleaner film and the glass) are being wiped.
#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "games/livingroom/room_steps.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input_system.h"
#include "platform/physics/contact_area.h"

using bench_app::BenchRun;

namespace {

void WipeTheWindow(benchmark::State& state, const char* scene) {
    engine::SetLogToStderr(false);
    BenchRun run;
    std::string error;
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open(scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World& world = run.World();
    VetNuocLau* film = world.FindObjectOfType<VetNuocLau>(true);
    if (!film) {
        state.SkipWithError("the scene has no window film");
        return;
    }
    // Straight to the window, sprayed over: the sponge comes and wakes.
    film->GetObject().Parent()->SetActive(true);
    run.Frames(1.6);
    engine::Object* mist = film->GetObject().Parent()->Find("Spray/Suong");
    if (!mist) {
        state.SkipWithError("the spray has no mist");
        return;
    }
    mist->SetActive(true);
    while (!film->Done()) film->OnContactStay(*mist->GetComponent<engine::ContactArea>());
    run.Frames(1.7);
    engine::Object* sponge = film->Khan.Get();
    if (!sponge) {
        state.SkipWithError("the film has no sponge");
        return;
    }
    auto& input = engine::InputSystem::Of(world);
    input.InjectPointerDownAt(sponge->Position().XY());
    run.Frames(0.05);
    // Corner to corner and back, one crossing per frame. The window may come
    // clean meanwhile; the strokes go on over the next view.
    bench_app::MeasureFrames(state, run, [&](int frame) {
        input.InjectPointerMoveAt(frame % 2 ? engine::Vec2{1.8f, 2.9f} : engine::Vec2{-4.2f, -0.9f});
    });
}

void BM_LivingRoomFrame(benchmark::State& state) { WipeTheWindow(state, "LivingRoom"); }
BENCHMARK(BM_LivingRoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);

void BM_bedroomFrame(benchmark::State& state) { WipeTheWindow(state, "bedroom"); }
BENCHMARK(BM_bedroomFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);

} // namespace
