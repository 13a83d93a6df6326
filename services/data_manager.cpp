/*
 * Turns remote configuration text into the catalogue and the banner height that the static
 * accessors serve. OnCreate settles which copy is the holder, OnStart starts the routine in that
 * copy alone, and the routine calls ReadValues once or twice, moving fetchStatus on after each
 * read. ReadValues takes its source as a function, so remote values and built-in defaults share
 * one path.
 */
#include "services/data_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/services/remote_config.h"
#include "services/remote_config_manager.h"

ENGINE_DEFINE_COMPONENT(DataManager)

engine::Handle<DataManager> DataManager::instance;
// Static, so the height last read outlives the component and can be used without a live holder.
float DataManager::bannerHeightPluss = DataManager::kInitialBannerHeightPluss;

void DataManager::Describe(engine::TypeBuilder<DataManager>& t) {
    t.Field("exDefaultData", &DataManager::exDefaultData);
}

FetchStatus DataManager::GetFetchStatus() {
    DataManager* d = instance.Get();
    return d ? d->fetchStatus : FetchStatus::None;
}

void DataManager::SetFetchStatus(FetchStatus status) {
    if (DataManager* d = instance.Get()) d->fetchStatus = status;
}

const RootData& DataManager::Catalogue() {
    // A static empty catalogue lets the function return a reference even when no holder is alive.
    static const RootData empty;
    DataManager* d = instance.Get();
    return d ? d->rootData : empty;
}

void DataManager::OnCreate() {
    DataManager* live = instance.Get();
    // A holder already queued for destruction does not count, so a new copy can take over from it.
    if (live && live != this && !live->GetObject().DestroyQueued()) {
        engine::Log("Another DataManager exists; this copy removes itself");
        // Destroying the object is only queued, so the flag keeps OnStart from starting a second
        // reader in the meantime.
        duplicate = true;
        GetWorld()->Destroy(&GetObject());
        return;
    }
    instance = this;
    GetWorld()->KeepAcrossScenes(&GetObject());
}

void DataManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void DataManager::OnStart() {
    if (!duplicate) StartRoutine(ReadWhenReady());
}

engine::Routine DataManager::ReadWhenReady() {
    co_await engine::EndOfFrame();
    engine::World* world = GetWorld();
    // Unscaled time keeps the limit in real seconds even if game time is slowed or paused.
    // Starting at 4 s, the wait ends at 14 s at the latest.
    double giveUpAt = world->Time().unscaledTime + kDefaultsWaitSeconds;
    // Ends on the first of three events: the manager is initialized, it has given up, or the time
    // limit is reached. A missing manager alone does not end it, as one may still appear.
    co_await engine::Until([&world, &giveUpAt] {
        RemoteConfigManager* m = RemoteConfigManager::instance.Get();
        return (m && (m->isInitialized || m->GaveUp())) || world->Time().unscaledTime >= giveUpAt;
    });
    RemoteConfigManager* manager = RemoteConfigManager::instance.Get();
    auto& config = engine::RemoteConfig::Of(*world);
    auto remote = [&config](const std::string& key) { return config.GetValue(key).StringValue(); };
    if (manager && manager->isInitialized) {
        ReadValues(remote);
        fetchStatus = FetchStatus::Default;
    } else {
        engine::LogWarning("DataManager: remote configuration gave no values; the app's defaults are read");
        auto defaults = manager ? manager->Defaults() : RemoteConfigManager::DefaultsWith("");
        // The lambda may borrow defaults by reference because ReadValues calls it before returning
        // and does not keep it.
        ReadValues([&defaults](const std::string& key) { return defaults[key]; });
        fetchStatus = FetchStatus::Default;
        // A service that is only slow may still come.
        co_await engine::Until([] {
            RemoteConfigManager* m = RemoteConfigManager::instance.Get();
            return !m || m->isInitialized || m->GaveUp();
        });
        RemoteConfigManager* late = RemoteConfigManager::instance.Get();
        // Without an initialized manager there is nothing to fetch, so the defaults just read stay
        // in force and the status stays Default.
        if (!late || !late->isInitialized) co_return;
    }
    co_await engine::Until([] {
        RemoteConfigManager* m = RemoteConfigManager::instance.Get();
        return !m || m->isFetchData;
    });
    // The wait above also ends when the manager goes away, and then there is no fetched set to
    // read.
    if (!RemoteConfigManager::instance) co_return;
    ReadValues(remote);
    fetchStatus = FetchStatus::Fetch;
}

void DataManager::ReadValues(const std::function<std::string(const std::string&)>& value) {
    engine::LogDebug(value(RemoteConfigManager::KeyTestString));

    std::string text = value(RemoteConfigManager::KeyMoreGameList);
    engine::LogDebug(" Root count " + text);
    std::string why;
    if (ParseRootData(text, rootData, why)) {
        engine::LogDebug(" Root count " + std::to_string(rootData.moreDatas.size()));
    } else {
        engine::LogDebug(" Bi Ex " + why);
        std::string fallbackWhy;
        if (!ParseRootData(exDefaultData, rootData, fallbackWhy))
            engine::LogWarning("DataManager: exDefaultData holds no catalogue either (" + fallbackWhy +
                               "); the list is empty");
    }

    std::string heightText = value(RemoteConfigManager::KeyBannerHeightPluss);
    char* end = nullptr;
    // strtod accepts a leading number, so "12abc" gives 12. Empty text leaves end at the start,
    // and "inf" is parsed but fails the finite test, so neither counts as a number.
    double height = std::strtod(heightText.c_str(), &end);
    bool number = end != heightText.c_str() && std::isfinite(height);
    if (!number) {
        engine::LogWarning("BannerHeightPluss '" + heightText + "' is not a number; " +
                           std::to_string(bannerHeightPluss) + " stays");
        return;
    }
    if (height < 0 || height > 20)
        engine::Log("BannerHeightPluss " + heightText + " is outside 0..20; held within it");
    // 25 becomes 20 and -3 becomes 0, while 7.5 passes unchanged.
    bannerHeightPluss = float(std::clamp(height, 0.0, 20.0));
}
