// Cost of the audio layer's own work: synthesising clips from descriptions
// (done when a clip list loads) and one frame of the AudioSystem with many
// players sounding (done every frame).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/recording_backend.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace {

using Json = nlohmann::json;

void BM_SynthesizeClip(benchmark::State& state) {
    static const char* kinds[] = {"tone", "sweep", "chord", "noise"};
    const char* kind = kinds[state.range(0)];
    Json d = {{"name", "x"}, {"kind", kind}, {"duration", 0.5}, {"freq", 660}, {"from", 300}, {"to", 900},
              {"freqs", {262, 330, 392}}};
    for (auto _ : state) benchmark::DoNotOptimize(engine::SynthesizeClip(d));
    state.SetLabel(std::string(kind) + ", 0.5 s");
}
BENCHMARK(BM_SynthesizeClip)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A frame with n players, each with its clip and a one-shot; one player in
// eight restarts its clip each frame.
void BM_FrameWithPlayers(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::World world;
    world.CreateScene("bench");
    auto* audio = world.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingBackend>()));
    audio->Clips().Add(engine::MakePcmClip("loop", 1000, std::vector<float>(1000, 0.0f)));
    std::vector<engine::AudioPlayer*> players;
    for (int i = 0; i < state.range(0); ++i) {
        auto* p = world.CreateObject("P" + std::to_string(i))->AddComponent<engine::AudioPlayer>();
        p->clip = "loop";
        p->loop = true;
        p->Play();
        p->PlayOneShot("loop");
        players.push_back(p);
    }
    size_t frame = 0;
    for (auto _ : state) {
        for (size_t i = frame % 8; i < players.size(); i += 8) players[i]->Play();
        world.Step(1.0f / 60);
        ++frame;
        if (frame % 256 == 0) {
            state.PauseTiming();
            static_cast<engine::RecordingBackend&>(audio->Backend()).Clear(); // the record would grow without end
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameWithPlayers)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
