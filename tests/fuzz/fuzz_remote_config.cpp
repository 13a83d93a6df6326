// Remote configuration values: any bytes, as the saved activated values of
// an earlier run or as a freshly fetched document, leave a configuration
// that reads (every value as text, number and flag), values that once
// activated come back unchanged in the next run, a failed fetch that keeps
// the values in force, and a banner height that stays a number within 0..20.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/remote_config.h"
#include "services/data_manager.h"
#include "services/remote_config_manager.h"

namespace fs = std::filesystem;

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The keys a document names, so their values can be compared.
std::vector<std::string> KeysOf(const std::string& text) {
    std::vector<std::string> keys = {RemoteConfigManager::KeyTestString, RemoteConfigManager::KeyMoreGameList,
                                     RemoteConfigManager::KeyBannerHeightPluss};
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object())
        for (auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
}

void ReadEverything(const engine::RemoteConfig& config, const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
        engine::ConfigValue v = config.GetValue(k);
        (void)v.DoubleValue();
        (void)v.LongValue();
        (void)v.BooleanValue();
    }
    DataManager values;
    values.ReadValues([&config](const std::string& k) { return config.GetValue(k).StringValue(); });
    Require(std::isfinite(DataManager::bannerHeightPluss) && DataManager::bannerHeightPluss >= 0 &&
            DataManager::bannerHeightPluss <= 20);
}

engine::RemoteConfig& Service(engine::World& world, const std::string& url, const fs::path& active) {
    engine::RemoteConfigSettings s;
    s.url = url;
    s.timeout = 5;
    s.activeFile = active.string();
    return *world.AddSystem(std::make_unique<engine::RemoteConfig>(world, s));
}

template <class Done>
void StepUntil(engine::World& world, Done done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
        world.Step(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Require(done());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const fs::path folder = [] {
        engine::SetLogToStderr(false);
        fs::path f = fs::temp_directory_path() / ("mirel-fuzz-remote-config-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> keys = KeysOf(text);
    const fs::path saved = folder / "saved.json", document = folder / "document.json", active = folder / "active.json";

    // The activated values an earlier run left.
    {
        Write(saved, text);
        engine::World world;
        ReadEverything(Service(world, "", saved), keys);
    }

    // A fetched document, activated, and read again by the next run.
    fs::remove(active);
    Write(document, text);
    std::map<std::string, std::string> before;
    bool fetched = false;
    {
        engine::World world;
        engine::RemoteConfig& config = Service(world, "file://" + document.string(), active);
        bool done = false;
        engine::FetchTaskState state = engine::FetchTaskState::Canceled;
        config.Fetch(0, [&](engine::FetchTaskState s) { done = true; state = s; });
        StepUntil(world, [&] { return done; });
        fetched = state == engine::FetchTaskState::Completed;
        Require(fetched == nlohmann::json::parse(text, nullptr, false).is_object());
        bool activated = false;
        config.Activate([&](bool) { activated = true; });
        StepUntil(world, [&] { return activated; });
        for (const std::string& k : keys) before[k] = config.GetValue(k).StringValue();
        ReadEverything(config, keys);
    }
    Require(fetched == fs::exists(active)); // a failed fetch stores nothing
    {
        engine::World world;
        engine::RemoteConfig& next = Service(world, "", active);
        for (const std::string& k : keys) Require(next.GetValue(k).StringValue() == before[k]);
    }
    return 0;
}
