// The more-games catalogue: any text parses to a catalogue or to none (and
// then nothing of it is kept); the loader shows a fetched or cached
// catalogue only when it holds a game, never lets a bad one replace the
// cache, and falls back to the built-in one; the same text as a remote
// value leaves the banner height a number within 0..20.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "services/data_manager.h"
#include "services/load_data.h"
#include "services/remote_config_manager.h"
#include "services/root_data.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

const char* kBuiltIn = R"({"moreDatas":[{"name":"Built in","uri":"file:///icon.png","uriLink":"https://example.org/a"}]})";
const char* kCached = R"({"moreDatas":[{"name":"Cached","uri":"file:///c.png","uriLink":"https://example.org/c"}]})";

bool Usable(const std::string& text, RootData& out) {
    std::string why;
    return ParseRootData(text, out, why) && !out.moreDatas.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static engine::World* world = [] {
        engine::SetLogToStderr(false);
        engine::UsePrefsInMemory();
        auto* w = new engine::World();
        w->CreateScene("more");
        return w;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);

    RootData parsed;
    std::string why;
    bool ok = ParseRootData(text, parsed, why);
    if (!ok) Require(parsed.moreDatas.empty() && !why.empty());
    RootData usable, builtIn, cached;
    const bool isUsable = Usable(text, usable);
    Usable(kBuiltIn, builtIn);
    Usable(kCached, cached);

    engine::Object* holder = world->CreateObject("MoreGames");
    auto* loader = holder->AddComponent<LoadData>();
    loader->localData = kBuiltIn;

    // Fetched: shown and cached when usable; otherwise the cache stays and shows.
    engine::Prefs().SetString(LoadData::CacheKey, kCached);
    loader->remoteData = text;
    loader->FillData();
    Require(loader->Shown().moreDatas == (isUsable ? usable : cached).moreDatas);
    Require(engine::Prefs().GetString(LoadData::CacheKey) == (isUsable ? text : std::string(kCached)));

    // Cached: shown when usable; otherwise the built-in catalogue.
    engine::Prefs().SetString(LoadData::CacheKey, text);
    loader->FillDataCache();
    Require(loader->Shown().moreDatas == (isUsable ? usable : builtIn).moreDatas);

    // Built in.
    engine::Prefs().DeleteKey(LoadData::CacheKey);
    loader->localData = text;
    loader->FillDataCache();
    Require(loader->Shown().moreDatas == (ok ? parsed.moreDatas : std::vector<MoreData>{}));
    world->Destroy(holder);
    world->Step(1 / 60.f);

    // The same text for every remote value.
    DataManager values;
    values.exDefaultData = kBuiltIn;
    values.ReadValues([&text](const std::string&) { return text; });
    Require(std::isfinite(DataManager::bannerHeightPluss) && DataManager::bannerHeightPluss >= 0 &&
            DataManager::bannerHeightPluss <= 20);
    Require(values.rootData.moreDatas == (ok ? parsed.moreDatas : builtIn.moreDatas));
    return 0;
}
