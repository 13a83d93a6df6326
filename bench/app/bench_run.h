#pragma once
// A headless run of the game for figures: a data folder of its own, the
// run's host, and the way to a scene as the game goes there (a menu in
// place, a mini-game through its host with its content fetched first).
#include <memory>
#include <string>

#include "app/headless_host.h"
#include "platform/render/headless_target.h"

namespace bench_app {

class BenchRun {
public:
    // dataDir empty: a fresh folder under /tmp, removed at the end.
    explicit BenchRun(std::string dataDir = "");
    ~BenchRun();

    bool Start(std::string& error);
    mirel::HeadlessHost& Host() { return *host; }
    engine::World& World() { return host->App().GetWorld(); }
    std::string ActiveScene() { return host->ActiveSceneName(); }

    void Frame() { host->Frame(); }
    void Render() { host->App().Render(target); }
    // Frames until the scene is active (false after maxSeconds of game time).
    bool FramesUntilScene(const std::string& scene, double maxSeconds = 30);
    void Frames(double seconds);
    // Opens a scene the way the game does and waits until it is active.
    bool Open(const std::string& scene, std::string& error);

private:
    std::string dataDir;
    bool ownFolder = false;
    std::unique_ptr<mirel::HeadlessHost> host;
    engine::HeadlessTarget target;
};

// Resident memory of this process in KiB (VmRSS), -1 when unknown.
long ResidentKiB();

} // namespace bench_app
