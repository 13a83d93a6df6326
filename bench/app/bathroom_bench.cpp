// The bathroom in figures, next to the farm's stages: the cost of one
// frame's update (a world step at 60 frames a second) and of drawing it
// headless, at its busiest moments: the tub with all eight foam patches
// bubbling while the shower is dragged with its water running, and the
// basin with the sponge wiping across a half of it every frame (a stroke
// over the board and its texture update each frame).
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "games/bathroom/tub.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/particle_emitter.h"

using bench_app::BenchRun;

namespace {

engine::Object* Part(BenchRun& run, const std::string& path) { return run.World().FindIncludingInactive(path); }

// The scene opened through its host; setUp brings it to its moment and
// returns the finger's move for each frame.
using Step = std::function<void(int)>;
void BM_BathroomMoment(benchmark::State& state, std::function<bool(BenchRun&, Step&)> setUp) {
    engine::SetLogToStderr(false);
    BenchRun run;
    std::string error;
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open("bathroom", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Step step;
    if (!setUp(run, step)) {
        state.SkipWithError("the scene's moment could not be reached");
        return;
    }
    bench_app::MeasureFrames(state, run, step);
}

bool TubRinse(BenchRun& run, Step& step) {
    engine::Object* sponge = Part(run, "Tub/Sponge");
    engine::Object* cleaner = Part(run, "Tub/Bottle/NuocRua");
    if (!sponge || !cleaner) return false;
    // The cleaner held on the sponge until it foams and the patches appear.
    sponge->SetActive(true);
    cleaner->SetActive(true);
    run.Frames(0.1);
    cleaner->SetPosition(sponge->Position() + engine::Vec3{0, 0.45f, 0});
    run.Frames(3.2);
    BotBien* foam = sponge->GetComponent<BotBien>();
    if (!foam || foam->Patches().empty()) return false;
    for (const auto& patch : foam->Patches())
        if (auto* bubbles = patch ? patch->GetComponent<engine::ParticleEmitter>() : nullptr) bubbles->Play();
    sponge->SetActive(false);
    engine::Object* shower = Part(run, "Tub/Shower");
    shower->SetActive(true);
    run.Frames(1);
    auto& input = engine::InputSystem::Of(run.World());
    input.InjectPointerDownAt(shower->Position().XY());
    // Back and forth above the patches: the water runs, nothing is rinsed away.
    step = [&input](int frame) {
        const float x = -2.0f + 6.0f * float(frame % 60) / 60.0f;
        input.InjectPointerMoveAt({x, 2.6f});
    };
    return true;
}

bool BasinWipe(BenchRun& run, Step& step) {
    engine::Object* tub = Part(run, "Tub");
    engine::Object* basin = Part(run, "Basin");
    engine::Object* sponge = Part(run, "Basin/Sponge");
    if (!tub || !basin || !sponge) return false;
    tub->SetActive(false);
    basin->SetActive(true);
    run.Frames(1.2);
    auto& input = engine::InputSystem::Of(run.World());
    input.InjectPointerDownAt(sponge->Position().XY());
    run.Frames(0.05);
    // Across the left half, the same stroke every frame: its pixels are
    // worked each time, and the corners it leaves keep the half unfinished.
    step = [&input](int frame) {
        input.InjectPointerMoveAt(frame % 2 ? engine::Vec2{-2.3f, -1.2f} : engine::Vec2{-0.3f, -0.2f});
    };
    return true;
}

BENCHMARK_CAPTURE(BM_BathroomMoment, tub_rinse, TubRinse)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK_CAPTURE(BM_BathroomMoment, basin_wipe, BasinWipe)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);

} // namespace
