#pragma once
// RemoteConfigManager: sets up the remote configuration service once per
// run (kept across scenes; a second copy removes itself). 3 s after its
// first frame it checks the service's dependencies, registers the defaults
// of the three keys and fetches fresh values (cache expiry 0); fetched
// values are activated at once. isInitialized is set when the defaults are
// registered; isFetchData once the fetch has ended, successfully or not;
// after a successful one only when its values are active, so readers that
// wait for it read the fresh values.
#include <functional>
#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/services/remote_config.h"
#include "services/dependency_status.h"

class RemoteConfigManager : public engine::Component {
    ENGINE_COMPONENT(RemoteConfigManager, engine::Component)

public:
    static engine::Handle<RemoteConfigManager> instance;

    static constexpr const char* KeyTestString = "config_test_string";
    static constexpr const char* KeyMoreGameList = "more_game_list";
    static constexpr const char* KeyBannerHeightPluss = "BannerHeightPluss";

    std::string defaultMoreGame;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool isInitialized = false;
    bool isFetchData = false;
    std::function<void()> fetchCallback; // held, not used

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void FetchDataAsync();
    void FetchComplete(engine::FetchTaskState state);

    // The defaults registered with the service.
    std::map<std::string, std::string> Defaults() const { return DefaultsWith(defaultMoreGame); }
    static std::map<std::string, std::string> DefaultsWith(const std::string& defaultMoreGame);
    // The dependency check failed: nothing more will come from here.
    bool GaveUp() const { return gaveUp; }

private:
    engine::Routine StartUp();
    bool duplicate = false;
    bool gaveUp = false;
};
