// Cost of the preferences store: a durable write (one synced WAL commit),
// a read from memory, and opening a file of many keys.
// The store lives in $MIREL_BENCH_DIR, else the system temp folder; put it on
// the disk you care about, since a write costs what that disk's fsync costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("MIREL_BENCH_DIR");
        std::string pattern = (fs::path(base && *base ? base : fs::temp_directory_path().string()) /
                               "mirel-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

bool Ready(benchmark::State& state, engine::PrefsStore& store) {
    if (store.IsPersistent()) return true;
    state.SkipWithError("the store could not open its file");
    return false;
}

void BM_SetInt(benchmark::State& state) {
    BenchFolder folder;
    engine::PrefsStore store(folder.path);
    if (!Ready(state, store)) return;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("GameOpen", ++i));
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

// A document-sized value such as the farm shop's stock.
void BM_SetString(benchmark::State& state) {
    BenchFolder folder;
    engine::PrefsStore store(folder.path);
    if (!Ready(state, store)) return;
    std::string value(size_t(state.range(0)), 'x');
    for (auto _ : state) benchmark::DoNotOptimize(store.SetString("StoreData", value));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SetString)->Arg(64)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    BenchFolder folder;
    engine::PrefsStore store(folder.path);
    if (!Ready(state, store)) return;
    for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key117", -1));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    BenchFolder folder;
    engine::PrefsStore store(folder.path);
    if (!Ready(state, store)) return;
    store.SetString("MoveGameCache", std::string(2048, 'c'));
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("MoveGameCache"));
}
BENCHMARK(BM_GetString);

// Start-up cost: open, integrity check and load of a file with N keys.
void BM_Open(benchmark::State& state) {
    BenchFolder folder;
    {
        engine::PrefsStore store(folder.path);
        if (!Ready(state, store)) return;
        for (int64_t i = 0; i < state.range(0); ++i) store.SetInt("key" + std::to_string(i), int(i));
    }
    for (auto _ : state) {
        engine::PrefsStore store(folder.path);
        benchmark::DoNotOptimize(store.Keys().size());
    }
}
BENCHMARK(BM_Open)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    engine::SetLogToStderr(false); // every open logs a line
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
