/*
 * Sets up and tears down the surroundings of a service test: settings, virtual clock, data folder,
 * preferences, static run state and a current world. The constructor does what is needed once per
 * test, and Start does what each run needs, so Relaunch can repeat Start on the same folder. The
 * stepping methods pass the current world to the shared test helpers.
 */
#include "tests/services/controllers/services_world.h"


#include "platform/core/paths.h"
#include "platform/core/scene.h"
#include "platform/prefs/prefs.h"
#include "platform/services/service_settings.h"
#include "platform/services/wall_clock.h"
#include "services/data_manager.h"
#include "services/fire_base_controller.h"
#include "services/intergrate_max.h"
#include "services/more_game_in_manager.h"
#include "services/remote_config_manager.h"
#include "services/services_types.h"
#include "shell/shell_services.h"
#include "shell/shell_types.h"
#include "tests/support/world_frames.h"

namespace servicestest {

// The builder fills the world that the scene belongs to. An unknown name returns false with the
// reason in error and leaves the world untouched.
bool CodeScenes::BuildScene(const std::string& n, engine::Scene& s, std::string& error) {
    auto it = builders.find(n);
    if (it == builders.end()) {
        error = "no such scene";
        return false;
    }
    it->second(s.GetWorld());
    return true;
}

// Start comes last because it opens the preferences in the folder and applies the ad settings
// filled in here.
ServicesWorld::ServicesWorld() {
    engine::ServiceSettings::Reset();
    engine::ServiceSettings::SetWindowed(false);
    engine::WallClock::UseVirtual(svctest::kStart);
    engine::SetDataFolder(folder.Path());
    ads.initLatency = 0;
    ads.loadLatency = 0.5;
    ads.showSeconds = 5;
    Start();
}

// The world goes first, while the services and the virtual clock are still in place for its
// teardown. Preferences move to memory before the folder member is destroyed.
ServicesWorld::~ServicesWorld() {
    world.reset();
    ShellServices::Clear();
    ResetServicesRunState();
    ResetShellRunState();
    engine::UsePrefsInMemory();
    engine::ServiceSettings::Reset();
    engine::WallClock::UseReal();
}

// Static state is cleared and preferences are reopened before the world exists, so no component
// can see values of the run before.
void ServicesWorld::Start() {
    ShellServices::Clear();
    ResetServicesRunState();
    ResetShellRunState();
    engine::ReopenPrefs(folder.Path());
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    world->SetSceneLoader(&scenes);
    engine::AdMediation::Of(*world).Configure(ads);
}

void ServicesWorld::Relaunch() {
    // Destroyed before Start: otherwise the old world would live until the new one was assigned,
    // and its teardown would run against state already reset.
    world.reset();
    Start();
}

void ServicesWorld::MakeServiceObjects(const std::string& defaultMoreGame, const std::string& exDefaultData) {
    world->BeginConstruction();
    world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    world->CreateObject("FireBaseController")->AddComponent<FireBaseController>();
    world->CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>()->defaultMoreGame = defaultMoreGame;
    world->CreateObject("DataManager")->AddComponent<DataManager>()->exDefaultData = exDefaultData;
    world->CreateObject("MoreGameInManager")->AddComponent<MoreGameInManager>();
    world->EndConstruction();
}

void ServicesWorld::Frames(int n) { testsupport::StepFrames(*world, n); }

void ServicesWorld::RunFor(float seconds) { testsupport::StepFor(*world, seconds); }

bool ServicesWorld::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    return testsupport::StepUntil(*world, pred, maxSeconds);
}

bool ServicesWorld::PumpUntil(const std::function<bool()>& pred, double realSeconds) {
    return testsupport::PumpUntil(*world, pred, realSeconds);
}

} // namespace servicestest
