#pragma once
// A world for the services' tests: a fresh data folder with a preferences
// file in it (so a relaunch reads what the last run wrote), settings reset,
// the wall clock virtual, the shell's and the services' run state reset, and
// scenes built in code by name.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/services/ad_mediation.h"
#include "tests/platform/services/service_test_world.h"

namespace servicestest {

class CodeScenes : public engine::SceneLoader {
public:
    std::map<std::string, std::function<void(engine::World&)>> builders;
    bool HasScene(const std::string& n) const override { return builders.count(n) > 0; }
    bool BuildScene(const std::string& n, engine::Scene& s, std::string& error) override;
};

class ServicesWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    ServicesWorld();
    ~ServicesWorld();

    svctest::TempFolder folder;
    CodeScenes scenes;
    std::unique_ptr<engine::World> world;
    // Applied to the ad stand-in of every world made here (quick loads, no init wait).
    engine::AdSettings ads;

    // Ends the run as a kill would and starts a new world on the same data.
    void Relaunch();

    // The run's persistent service objects, as the first scene makes them:
    // IntergrateMAX, FireBaseController, RemoteConfigManager, DataManager,
    // MoreGameInManager (each on its own object).
    void MakeServiceObjects(const std::string& defaultMoreGame = "", const std::string& exDefaultData = "");

    void Frames(int n);
    void RunFor(float seconds);
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = 10);
    bool PumpUntil(const std::function<bool()>& pred, double realSeconds = 5);
    double Now() const { return world->Time().time; }

    engine::AdMediation& Ads() { return engine::AdMediation::Of(*world); }

private:
    void Start();
};

} // namespace servicestest
