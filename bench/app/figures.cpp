// Process-level figures that bench/run collects (timings within a process
// are Google Benchmark's, in farm_bench.cpp):
//   bench_app_figures start [--window] --data-dir DIR
//       starts the game as `mirel --headless` (or in its window) does and
//       exits at once when the first frame of "home" has been drawn (and,
//       in the window, shown); bench/run times the whole process.
//   bench_app_figures window home|FarmScene SECONDS [--stage N] --data-dir DIR
//       plays in the window as mirel does until the scene is in (the farm
//       at stage N) and has settled for 3 s, then for SECONDS: the process's
//       CPU time (every thread) as a share of one core, the main thread's
//       CPU time per frame, and frames per second. Prints
//       "percent ms_per_frame fps gpu|cpu".
//   bench_app_figures rss home|farm
//       resident memory once "home" (or the farm, opened through its host)
//       is in and drawn, its vector emoji included.
//   bench_app_figures vector home|farm [WIDTH HEIGHT] [--shot FILE]
//       the vector emoji of the scene drawn at WIDTH x HEIGHT (1920 x 1080):
//       from the first frame that asks for them until the worker has drawn
//       them all, timed on the frame after the first at that size (which
//       draws the shapes and text anew). Prints "milliseconds pictures
//       first_frame_milliseconds"; --shot saves the frame drawn with them,
//       --glyph-shot the one before, drawn with the bitmap glyphs.
//   bench_app_figures download [ROUNDS]
//       the offline pack from a local HTTP server, cold cache: the content
//       system against curl fetching the same objects 4 at a time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <ctime>

#include "app/mirel_app.h"
#include "app/window_loop.h"
#include "bench/app/bench_run.h"
#include "games/farm/farm_manager.h"
#include "bench/content/bench_pack.h"
#include "platform/content/content_system.h"
#include "platform/core/log.h"
#include "platform/render/art_cache.h"
#include "platform/render/headless_target.h"
#include "platform/render/window_target.h"
#include "shell/loading.h"
#include "tests/platform/net/test_http_server.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

int StartHeadless(const std::string& dataDir) {
    bench_app::BenchRun run(dataDir);
    std::string error;
    if (!run.Start(error) || !run.FramesUntilScene("home")) {
        std::fprintf(stderr, "figures: home did not come: %s\n", error.c_str());
        return 1;
    }
    run.Render();
    std::fflush(stdout);
    _exit(0); // the figure ends at the drawn frame, not at the tidy-up
}

// The game started in its window as mirel starts it; 0, or the exit code
// of the failure (said on stderr).
int StartInWindow(engine::WindowTarget& window, std::unique_ptr<mirel::MirelApp>& app, const std::string& dataDir) {
    std::string error;
    if (!window.Open(error)) {
        std::fprintf(stderr, "figures: no window: %s\n", error.c_str());
        return 2;
    }
    mirel::Settings s;
    s.dataDir = dataDir;
    s.seed = 1;
    s.seedGiven = true;
    app = std::make_unique<mirel::MirelApp>(s);
    if (!app->Start(error)) {
        std::fprintf(stderr, "figures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int StartWindow(const std::string& dataDir) {
    engine::WindowTarget window;
    std::unique_ptr<mirel::MirelApp> started;
    if (int failed = StartInWindow(window, started, dataDir)) return failed;
    mirel::MirelApp& app = *started;
    auto began = Clock::now();
    mirel::PlayInWindow(app, window, [&] {
        engine::Scene* active = app.GetWorld().ActiveScene();
        if (active && active->Name() == "home") _exit(0); // its first frame has just been shown
        return Since(began) < 30;
    });
    std::fprintf(stderr, "figures: home did not come\n");
    return 1;
}

// The window's figures once the scene has settled: see the top of the file.
int WindowFigures(const std::string& scene, double seconds, int stage, const std::string& dataDir) {
    engine::WindowTarget window;
    std::unique_ptr<mirel::MirelApp> started;
    if (int failed = StartInWindow(window, started, dataDir)) return failed;
    mirel::MirelApp& app = *started;
    std::string error;
    enum class Phase { ToHome, Fetching, Opening, Settling, Measuring } phase = Phase::ToHome;
    std::shared_ptr<engine::ContentDownload> download;
    auto began = Clock::now();
    Clock::time_point settled, from;
    double process0 = 0, main0 = 0;
    long frames = 0;
    bool done = false;
    mirel::PlayInWindow(app, window, [&] {
        if (phase != Phase::Measuring && Since(began) > 120) {
            error = "the scene did not come within two minutes";
            return false;
        }
        engine::World& world = app.GetWorld();
        engine::Scene* active = world.ActiveScene();
        std::string name = active ? active->Name() : "";
        switch (phase) {
        case Phase::ToHome:
            if (name != "home" || app.Content().FetchingCatalogue()) return true;
            if (scene != "home" && !app.Content().IsPresent(scene)) download = app.Content().DownloadDependencies(scene);
            phase = scene == "home" ? Phase::Settling : Phase::Fetching;
            settled = Clock::now() + std::chrono::seconds(3);
            return true;
        case Phase::Fetching:
            if (download && !download->IsDone()) return true;
            if (download && download->Status() != engine::DownloadStatus::Succeeded) {
                error = "cannot fetch " + scene + ": " + download->Error();
                return false;
            }
            Loading::nameLv = scene;
            Loading::OpenScene(world, scene);
            phase = Phase::Opening;
            return true;
        case Phase::Opening:
            if (name != scene) return true;
            if (stage > 0) {
                auto* farm = com::wrenlet::mirel::farm::FarmManager::Instance();
                if (!farm || farm->Started()) {
                    error = "the farm's manager is missing or started before its stage could be chosen";
                    return false;
                }
                farm->firstStage = stage;
            }
            phase = Phase::Settling;
            settled = Clock::now() + std::chrono::seconds(3);
            return true;
        case Phase::Settling:
            if (Clock::now() < settled) return true;
            process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            from = Clock::now();
            phase = Phase::Measuring;
            return true;
        case Phase::Measuring:
            ++frames;
            if (Since(from) < seconds) return true;
            done = true;
            return false;
        }
        return false;
    });
    if (!done) {
        std::fprintf(stderr, "figures: %s\n", error.empty() ? "the window closed" : error.c_str());
        return 1;
    }
    double wall = Since(from);
    double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0, main = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;
    std::printf("%.1f %.3f %.1f %s\n", 100 * process / wall, 1000 * main / double(std::max(frames, 1L)), double(frames) / wall,
                window.DrawsOnGpu() ? "gpu" : "cpu");
    std::fflush(stdout);
    _exit(0); // the figure is taken; the tidy-up is not part of it
}

// Home, or the farm opened through its host, in and settled for two frames.
bool StartAt(bench_app::BenchRun& run, const std::string& where) {
    std::string error;
    if (!run.Start(error) || !run.FramesUntilScene("home") || (where == "farm" && !run.Open("FarmScene", error))) {
        std::fprintf(stderr, "figures: %s did not come: %s\n", where.c_str(), error.c_str());
        return false;
    }
    run.Frames(2);
    return true;
}

int Resident(const std::string& where) {
    bench_app::BenchRun run;
    if (!StartAt(run, where)) return 1;
    run.Render();
    engine::SharedArtCache().FinishVectorArt();
    run.Render();
    std::printf("%ld\n", bench_app::ResidentKiB());
    return 0;
}

int VectorArt(const std::string& where, int width, int height, const std::string& shot, const std::string& glyphShot) {
    bench_app::BenchRun run;
    if (!StartAt(run, where)) return 1;
    engine::HeadlessTarget large(engine::HeadlessTarget::Options{width, height});
    engine::ArtCache& art = engine::SharedArtCache();
    std::uint64_t before = art.VectorCount();
    // The first frame at the new size draws its shapes and text anew; the
    // pictures are timed on the frame after it, which asks for them.
    art.SetVectorEmoji(false);
    auto first = Clock::now();
    run.Host().App().Render(large);
    double frameMs = 1000 * Since(first);
    if (!glyphShot.empty() && !large.SaveScreenshot(glyphShot)) return 1;
    art.SetVectorEmoji(true);
    auto start = Clock::now();
    run.Host().App().Render(large);
    art.FinishVectorArt();
    double ms = 1000 * Since(start);
    std::printf("%.1f %llu %.1f\n", ms, (unsigned long long)(art.VectorCount() - before), frameMs);
    if (!shot.empty()) {
        run.Host().App().Render(large);
        if (!large.SaveScreenshot(shot)) return 1;
    }
    return 0;
}

int Download(int rounds) {
    const fs::path pack = MIREL_CONTENT_PACK_DIR;
    std::string text = content_bench::ReadFileBytes(pack / "catalogue.json"), error;
    auto catalogue = engine::Catalogue::Parse(text, error);
    if (!catalogue) {
        std::fprintf(stderr, "figures: %s: %s\n", (pack / "catalogue.json").c_str(), error.c_str());
        return 1;
    }
    // What a cold cache fetches: the label's objects that are not built in.
    std::vector<engine::ContentObject> objects, fetched;
    catalogue->ObjectsOf("offline", objects);
    std::set<std::string> builtIn = catalogue->BuiltInHashes();
    long long bytes = 0;
    for (auto& o : objects)
        if (!builtIn.count(o.hash)) {
            fetched.push_back(o);
            bytes += o.size;
        }

    testing_http::TestHttpServer server;
    server.Put("/catalogue.json", text);
    for (auto& o : objects) server.Put("/objects/" + o.hash, content_bench::ReadFileBytes(pack / "objects" / o.hash));
    const fs::path work = fs::temp_directory_path() / ("mirel-figures-" + std::to_string(::getpid()));

    std::vector<double> ours, theirs;
    for (int r = 0; r < rounds; ++r) {
        fs::remove_all(work);
        engine::ContentSettings s;
        s.baseAddress = server.Url("");
        s.builtInFolder = pack.string();
        s.cacheFolder = (work / "cache").string();
        engine::ContentSystem system(s);
        while (system.FetchingCatalogue()) {
            system.Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        auto start = Clock::now();
        auto d = system.DownloadDependencies("offline");
        while (!d->IsDone()) {
            system.Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (d->Status() != engine::DownloadStatus::Succeeded) {
            std::fprintf(stderr, "figures: the download failed: %s\n", d->Error().c_str());
            return 1;
        }
        ours.push_back(Since(start));

        fs::create_directories(work / "curl");
        {
            std::ofstream cfg(work / "curl.cfg");
            for (auto& o : fetched)
                cfg << "url = \"" << server.Url("/objects/" + o.hash) << "\"\noutput = \"" << (work / "curl" / o.hash).string()
                    << "\"\n";
        }
        std::string command = "curl -s -S --no-progress-meter --fail --parallel --parallel-max 4 -K '" + (work / "curl.cfg").string() + "'";
        auto curlStart = Clock::now();
        if (std::system(command.c_str()) == 0) theirs.push_back(Since(curlStart));
    }
    fs::remove_all(work);
    double a = Median(ours), b = Median(theirs);
    // objects bytes mirel_s curl_s
    std::printf("%zu %lld %.4f %.4f\n", fetched.size(), bytes, a, b);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    engine::SetLogToStderr(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto option = [&](const std::string& name) {
        auto it = std::find(args.begin(), args.end(), name);
        return it != args.end() && it + 1 != args.end() ? *(it + 1) : std::string();
    };
    const std::string mode = args.empty() ? "" : args[0];
    if (mode == "start") {
        bool windowed = std::find(args.begin(), args.end(), "--window") != args.end();
        std::string data = option("--data-dir");
        if (data.empty()) data = (fs::temp_directory_path() / "mirel-figures-start").string();
        return windowed ? StartWindow(data) : StartHeadless(data);
    }
    if (mode == "window" && args.size() >= 3 && (args[1] == "home" || args[1] == "FarmScene")) {
        std::string data = option("--data-dir");
        if (data.empty()) data = (fs::temp_directory_path() / "mirel-figures-window").string();
        std::string stage = option("--stage");
        return WindowFigures(args[1], std::max(1.0, std::atof(args[2].c_str())), stage.empty() ? 0 : std::atoi(stage.c_str()),
                             data);
    }
    if (mode == "rss" && args.size() >= 2 && (args[1] == "home" || args[1] == "farm")) return Resident(args[1]);
    if (mode == "vector" && args.size() >= 2 && (args[1] == "home" || args[1] == "farm")) {
        bool sized = args.size() >= 4 && args[2].rfind("--", 0) != 0;
        int w = sized ? std::atoi(args[2].c_str()) : 1920, h = sized ? std::atoi(args[3].c_str()) : 1080;
        return VectorArt(args[1], std::clamp(w, 64, 8192), std::clamp(h, 64, 8192), option("--shot"), option("--glyph-shot"));
    }
    if (mode == "download") return Download(args.size() >= 2 ? std::max(1, std::atoi(args[1].c_str())) : 5);
    std::fprintf(stderr, "usage: bench_app_figures start [--window] [--data-dir DIR] | window home|FarmScene SECONDS "
                         "[--stage N] [--data-dir DIR] | rss home|farm | vector home|farm [WIDTH HEIGHT] [--shot FILE] [--glyph-shot FILE] | download [ROUNDS]\n");
    return 2;
}
