/*
 * Brings the remote configuration up in one chain: StartUp waits, checks the dependencies,
 * registers the defaults and starts the fetch, and FetchComplete activates the fetched values or
 * ends the wait without them. Other code can follow the progress through isInitialized,
 * isFetchData and GaveUp. The static handle names the one live manager; OnCreate claims it and
 * OnDestroy releases it.
 */
#include "services/remote_config_manager.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/services/wall_clock.h"

ENGINE_DEFINE_COMPONENT(RemoteConfigManager)

engine::Handle<RemoteConfigManager> RemoteConfigManager::instance;

void RemoteConfigManager::Describe(engine::TypeBuilder<RemoteConfigManager>& t) {
    t.Field("defaultMoreGame", &RemoteConfigManager::defaultMoreGame);
}

void RemoteConfigManager::OnCreate() {
    // A holder already queued for destruction doesn't count, so a new manager can take over from
    // it.
    RemoteConfigManager* live = instance.Get();
    if (live && live != this && !live->GetObject().DestroyQueued()) {
        engine::Log("Another RemoteConfigManager exists; this copy removes itself");
        duplicate = true;
        GetWorld()->Destroy(&GetObject());
        return;
    }
    instance = this;
    GetWorld()->KeepAcrossScenes(&GetObject());
}

void RemoteConfigManager::OnDestroy() {
    // A copy that removes itself, or a holder already replaced, must not clear the handle of the
    // live one.
    if (instance.Get() == this) instance.Reset();
}

void RemoteConfigManager::OnStart() {
    if (!duplicate) StartRoutine(StartUp());
}

std::map<std::string, std::string> RemoteConfigManager::DefaultsWith(const std::string& defaultMoreGame) {
    return {{KeyTestString, "default local string"}, {KeyMoreGameList, defaultMoreGame}, {KeyBannerHeightPluss, "10"}};
}

engine::Routine RemoteConfigManager::StartUp() {
    co_await engine::EndOfFrame();
    co_await engine::Wait(3.0f);
    auto& config = engine::RemoteConfig::Of(*GetWorld());
    // The callback writes to these locals by reference; they last because the routine stays
    // suspended below until the answer is in.
    bool answered = false, available = false;
    config.CheckDependencies(
        [&answered, &available](bool ok) {
            answered = true;
            available = ok;
        },
        GoneFlag());
    co_await engine::Until([&answered] { return answered; });
    dependencyStatus = available ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    if (!available) {
        engine::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                         DependencyStatusName(dependencyStatus));
        // isFetchData stays false on this path, so code waiting for it must watch GaveUp as well.
        gaveUp = true;
        co_return;
    }
    config.SetDefaults(Defaults(), engine::WeakCall(this, [](RemoteConfigManager& m) {
        engine::Log("RemoteConfig configured and ready!");
        m.isInitialized = true;
    }), GoneFlag());
    // Doesn't wait for the callback above, so isInitialized need not be set yet when the fetch
    // begins.
    FetchDataAsync();
}

void RemoteConfigManager::FetchDataAsync() {
    engine::Log("Fetching data...");
    engine::RemoteConfig::Of(*GetWorld())
        .Fetch(0, engine::WeakCall(this, &RemoteConfigManager::FetchComplete), GoneFlag());
}

void RemoteConfigManager::FetchComplete(engine::FetchTaskState state) {
    switch (state) {
    case engine::FetchTaskState::Canceled: engine::Log("Fetch canceled."); break;
    case engine::FetchTaskState::Faulted: engine::LogDebug("Fetch encountered an error."); break;
    case engine::FetchTaskState::Completed: engine::Log("Fetch completed successfully!"); break;
    }
    // The state passed in is only logged; what happens next depends on the service's own record of
    // the last fetch.
    auto& config = engine::RemoteConfig::Of(*GetWorld());
    engine::FetchInfo info = config.Info();
    switch (info.status) {
    case engine::LastFetchStatus::Success: {
        engine::Handle<RemoteConfigManager> self(this);
        config.Activate([self, info](bool) {
            engine::Log("Remote data loaded and ready (last fetch time " + engine::WallClock::Format(info.fetchTime) + ").");
            if (RemoteConfigManager* m = self.Get()) m->isFetchData = true;
        }, GoneFlag());
        // Leaves before the last line, which would set isFetchData without waiting for the
        // activation.
        return;
    }
    case engine::LastFetchStatus::Failure:
        if (info.reason == engine::FetchFailureReason::Throttled)
            engine::Log("Fetch throttled until " + engine::WallClock::Format(info.throttledEndTime));
        else
            engine::Log("Fetch failed for unknown reason");
        break;
    case engine::LastFetchStatus::Pending: engine::Log("Latest Fetch call still pending."); break;
    case engine::LastFetchStatus::NoFetchYet: break;
    }
    // Failure, Pending and NoFetchYet all end here, so a waiting reader goes on without newly
    // activated values.
    isFetchData = true;
}
