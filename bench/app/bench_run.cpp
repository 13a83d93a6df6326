/*
 * Drives a headless game frame by frame from the caller's thread. Start has to come first, because
 * the frame and scene calls go through the host it creates. Scene waits count game time in host
 * frames, while the wait for a download goes by the wall clock.
 */
#include "bench/app/bench_run.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/content/content_system.h"
#include "shell/loading.h"
#include "shell/scene_names.h"

namespace bench_app {

// The process id and the serial keep several runs in one process apart, and anything left under
// the same name is cleared first. A folder passed in by the caller is neither cleared nor removed.
BenchRun::BenchRun(std::string folder) : dataDir(std::move(folder)) {
    if (dataDir.empty()) {
        static int serial = 0;
        dataDir = (std::filesystem::temp_directory_path() /
                   ("mirel-bench-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)))
                      .string();
        std::filesystem::remove_all(dataDir);
        ownFolder = true;
    }
}

BenchRun::~BenchRun() {
    // The app is shut down and released before its data folder is deleted. The host is null when
    // Start was never called.
    if (host) host->App().Shutdown();
    host.reset();
    if (ownFolder) std::filesystem::remove_all(dataDir);
}

bool BenchRun::Start(std::string& error) {
    mirel::Settings s;
    s.headless = true;
    s.dataDir = dataDir;
    s.seed = 1;
    s.seedGiven = true;
    host = std::make_unique<mirel::HeadlessHost>(s);
    return host->Start(error);
}

bool BenchRun::FramesUntilScene(const std::string& scene, double maxSeconds) {
    for (double t = 0; t < maxSeconds; t += host->FrameSeconds()) {
        if (ActiveScene() == scene) return true;
        Frame();
    }
    // Checked once more because the last frame run may be the one that brought the scene in.
    return ActiveScene() == scene;
}

void BenchRun::Frames(double seconds) {
    // Rounds up to whole frames: with frames of 0.02 s, 0.05 s runs three.
    for (double t = 0; t < seconds; t += host->FrameSeconds()) Frame();
}

bool BenchRun::Open(const std::string& scene, std::string& error) {
    engine::ContentSystem& content = host->App().Content();
    // The first scene asks for the catalogue; wait for it.
    for (int i = 0; i < 10000 && content.FetchingCatalogue(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (!content.IsPresent(scene)) {
        auto download = content.DownloadDependencies(scene);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!download->IsDone() && std::chrono::steady_clock::now() < until) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // A download still running at the deadline fails here as well.
        if (download->Status() != engine::DownloadStatus::Succeeded) {
            error = "cannot fetch " + scene + ": " + download->Error();
            return false;
        }
    }
    if (SceneNames::IsMenu(scene)) {
        World().LoadScene(scene);
    } else {
        Loading::nameLv = scene;
        Loading::OpenScene(World(), scene);
    }
    if (!FramesUntilScene(scene)) {
        error = scene + " did not open";
        return false;
    }
    return true;
}

long ResidentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The number follows the six characters of the label; stol skips the blanks and stops at the
    // unit, so "VmRSS:  2048 kB" gives 2048.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

} // namespace bench_app
