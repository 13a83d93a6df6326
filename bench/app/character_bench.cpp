// The character rooms in figures: for each mode of GirlRoom and HeroRoom,
// the cost of one frame's update (a world step at 60 frames a second) and
// of drawing it with the headless renderer, with the mode shown and
// settled (the dance's bubbles keep coming, so it is measured once they
// have reached their steady count).
#include <string>

#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

using bench_app::BenchRun;

namespace {

// The room opened through its host with only the mode named shown.
bool OpenRoomAt(BenchRun& run, const std::string& scene, const char* const* modes, const std::string& mode,
                std::string& error) {
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open(scene, error)) return false;
    engine::Object* shown = nullptr;
    for (const char* const* m = modes; *m; ++m) {
        engine::Object* o = run.World().FindIncludingInactive(*m);
        if (!o) {
            error = scene + " has no mode " + *m;
            return false;
        }
        o->SetActive(false);
        if (mode == *m) shown = o;
    }
    if (!shown) {
        error = "no mode " + mode + " in " + scene;
        return false;
    }
    shown->SetActive(true);
    run.Frames(6); // the mode's first things come in, the dance's bubbles reach their steady count
    return true;
}

constexpr const char* kGirlModes[] = {"Placing", "FaceCare", "Find", "Dance", nullptr};
constexpr const char* kHeroModes[] = {"Repair", "Uniform", "Placing", "End", nullptr};

void BM_CharacterMode(benchmark::State& state, const char* scene, const char* mode) {
    engine::SetLogToStderr(false);
    BenchRun run;
    std::string error;
    const char* const* modes = std::string(scene) == "GirlRoom" ? kGirlModes : kHeroModes;
    if (!OpenRoomAt(run, scene, modes, mode, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench_app::MeasureFrames(state, run);
}

#define CHARACTER_MODE(scene, mode)                                                                             \
    BENCHMARK_CAPTURE(BM_CharacterMode, scene##_##mode, #scene, #mode)                                          \
        ->UseManualTime()                                                                                       \
        ->Unit(benchmark::kMillisecond)                                                                         \
        ->MinTime(0.3)
CHARACTER_MODE(GirlRoom, Placing);
CHARACTER_MODE(GirlRoom, FaceCare);
CHARACTER_MODE(GirlRoom, Find);
CHARACTER_MODE(GirlRoom, Dance);
CHARACTER_MODE(HeroRoom, Repair);
CHARACTER_MODE(HeroRoom, Uniform);
CHARACTER_MODE(HeroRoom, Placing);
CHARACTER_MODE(HeroRoom, End);

} // namespace
