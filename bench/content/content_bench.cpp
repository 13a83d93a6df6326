// Content system figures: size query and scene load from a warm cache, and a
// cold download of a 50 MB pack from a local HTTP server. The side-by-side
// with curl is bench_content_download (download_vs_curl.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "bench/content/bench_pack.h"
#include "platform/content/content_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "tests/platform/net/test_http_server.h"

using namespace engine;
using content_bench::BenchPack;
namespace fs = std::filesystem;

namespace {

// The cache sits under the pack's root, so the BenchPack destructor removes it along with the
// pack.
ContentSettings SettingsFor(const BenchPack& pack, const std::string& base) {
    ContentSettings s;
    s.baseAddress = base;
    s.builtInFolder = pack.pack.string();
    s.cacheFolder = (pack.root / "cache").string();
    return s;
}

// Drives the system from the calling thread until done() holds. There is no time limit, so done()
// must also turn true on failure; callers wait for IsDone() and check the status afterwards.
template <class Pred>
void PollUntil(ContentSystem& system, Pred done) {
    while (!done()) {
        system.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// A warm cache: the pack downloaded once through a file URL.
std::unique_ptr<ContentSystem> WarmSystem(const BenchPack& pack) {
    auto system = std::make_unique<ContentSystem>(SettingsFor(pack, "file://" + pack.pack.string()));
    auto d = system->DownloadDependencies("offline");
    PollUntil(*system, [&] { return d->IsDone(); });
    // A cold cache would make the warm figures meaningless, so the run ends here instead of
    // reporting them.
    if (d->Status() != DownloadStatus::Succeeded) std::abort();
    return system;
}

// Creates each listed object, reading the scene file through the content system.
class SceneFilesFrom : public SceneLoader {
public:
    explicit SceneFilesFrom(const FileSource& source) : source(source) {}
    bool HasScene(const std::string& name) const override { return source.Exists("scenes/" + name + ".json"); }
    // A missing or unreadable file returns false with the error filled in by Read. Only names are
    // used; the positions in the scene file are ignored.
    bool BuildScene(const std::string& name, Scene& scene, std::string& error) override {
        std::string bytes;
        if (!source.Read("scenes/" + name + ".json", bytes, error)) return false;
        // The false argument turns off parse exceptions: bad JSON gives a discarded value instead
        // of a throw.
        auto j = nlohmann::json::parse(bytes, nullptr, false);
        for (auto& o : j["objects"]) scene.GetWorld().CreateObject(o["name"].get<std::string>());
        return true;
    }

private:
    // Not owned: the source must outlive this loader.
    const FileSource& source;
};

void BM_SizeQueryWarm(benchmark::State& state) {
    BenchPack pack(int(state.range(0)), 16 * 1024, 10);
    auto system = WarmSystem(pack);
    for (auto _ : state) {
        auto q = system->GetDownloadSize("offline");
        // WarmSystem downloaded this same label, so the answer must be ready without a Poll and be
        // zero bytes. Anything else means the loop is not measuring the cache.
        if (!q->IsDone() || q->Bytes() != 0) state.SkipWithError("size query was not answered from the cache");
        benchmark::DoNotOptimize(q->Bytes());
    }
    state.SetLabel(std::to_string(state.range(0)) + " objects");
}
BENCHMARK(BM_SizeQueryWarm)->Arg(10)->Arg(200);

void BM_SceneLoadWarm(benchmark::State& state) {
    // One small blob is enough here; the scene's object count is what varies.
    BenchPack pack(1, 1024, int(state.range(0)));
    auto system = WarmSystem(pack);
    World world;
    SceneFilesFrom loader(*system);
    world.SetSceneLoader(&loader);
    for (auto _ : state) {
        auto op = system->LoadScene(world, "home", LoadMode::Single);
        // The status is read right after this single step, so a load that needed more than one
        // would be reported as an error.
        world.Step(1 / 60.f);
        if (op->status != LoadStatus::Succeeded) state.SkipWithError("scene did not load");
    }
    state.SetLabel(std::to_string(state.range(0)) + " objects, file read and verified each time");
}
BENCHMARK(BM_SceneLoadWarm)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_DownloadPack(benchmark::State& state) {
    const int objects = 50;
    // For an argument of 50 this is 50 * 1024 * 1024 / 50 = 1,048,576 bytes per object.
    const size_t objectBytes = size_t(state.range(0)) * 1024 * 1024 / objects;
    BenchPack pack(objects, objectBytes, 10);
    testing_http::TestHttpServer server;
    content_bench::Publish(pack, server);
    long long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every round starts cold. The previous round's system was destroyed at the end of the
        // loop body, so nothing is using the cache when it goes.
        fs::remove_all(pack.root / "cache");
        ContentSystem system(SettingsFor(pack, server.Url("/pack")));
        // The catalogue is fetched while the clock is paused, so the figure covers the objects
        // alone.
        PollUntil(system, [&] { return !system.FetchingCatalogue(); });
        state.ResumeTiming();
        auto d = system.DownloadDependencies("big");
        PollUntil(system, [&] { return d->IsDone(); });
        if (d->Status() != DownloadStatus::Succeeded) state.SkipWithError(d->Error().c_str());
        bytes += d->BytesNeeded();
    }
    state.SetBytesProcessed(bytes);
    state.SetLabel(std::to_string(objects) + " objects, hashed and synced, 4 at a time");
}
// Real time, because the polling thread mostly sleeps and its CPU time would miss the transfer.
// Three fixed iterations keep the library from repeating a large download many times.
BENCHMARK(BM_DownloadPack)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Must come before the benchmarks run, so that log lines neither mix with the results nor add
    // to the timings.
    SetLogToStderr(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
