/*
 * Fetches a catalogue of games and shows it in a list, falling back to stored text when the fetch
 * brings nothing usable. OnStart sends the request; its answer leads to FillData on success or
 * FillDataCache otherwise, and both end in FillUI. FillData itself turns to FillDataCache when the
 * fetched text fails the check. The raw text is what gets cached, so it is parsed and checked
 * again each time it is read back.
 */
#include "services/load_data.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/net/http_client_system.h"
#include "platform/prefs/prefs.h"
#include "services/more_games_list.h"
#include "services/more_item.h"

ENGINE_DEFINE_COMPONENT(LoadData)

void LoadData::Describe(engine::TypeBuilder<LoadData>& t) {
    t.Field("MoreItemPB", &LoadData::MoreItemPB)
        .Field("content", &LoadData::content)
        .Field("jsonURL", &LoadData::jsonURL)
        .Field("localData", &LoadData::localData);
}

void LoadData::OnStart() {
    moreItems.clear();
    GetDataRemote(jsonURL);
}

void LoadData::GetDataRemote(const std::string& jsonUrl) {
    engine::World* world = GetWorld();
    auto* http = world->GetSystem<engine::HttpClientSystem>();
    // The HTTP system is shared by the world and added by whoever needs it first.
    if (!http) http = world->AddSystem(std::make_unique<engine::HttpClientSystem>());
    engine::HttpRequestOptions options;
    options.totalTimeoutSeconds = kTimeoutSeconds;
    // Caps the answer at 1,048,576 bytes.
    options.maxBytes = 1 << 20;
    options.BoundTo(*this);
    http->Client().Get(jsonUrl, options, engine::WeakCall(this, [](LoadData& d, const engine::HttpResponse& r) {
        // An error status is no catalogue either: the server's error page
        // must not replace the cached one.
        if (!r.Ok()) {
            engine::Log("Offline");
            d.FillDataCache();
            return;
        }
        engine::Log("Online;");
        // Stored before the call, since FillData takes its text from remoteData.
        d.remoteData = r.body;
        d.FillData();
    }));
}

namespace {

// A catalogue worth showing and keeping: it parses and holds a game.
bool Usable(const std::string& text, RootData& out, std::string& why) {
    // On failure why holds the reason for the log, and out must not be shown, as it may be empty.
    if (!ParseRootData(text, out, why)) return false;
    if (out.moreDatas.empty()) {
        why = "the catalogue holds no game";
        return false;
    }
    return true;
}

} // namespace

void LoadData::FillData() {
    RootData data;
    std::string why;
    if (Usable(remoteData, data, why)) {
        cacheData = remoteData;
        // Written only after the check, so a bad answer leaves the last good text in place.
        engine::Prefs().SetString(CacheKey, cacheData);
        FillUI(data);
        return;
    }
    engine::LogDebug(" Bi Ex " + why);
    FillDataCache();
}

void LoadData::FillDataCache() {
    RootData data;
    std::string why;
    std::string cached = engine::Prefs().GetString(CacheKey, "");
    if (!cached.empty()) {
        if (Usable(cached, data, why)) {
            cacheData = cached;
            FillUI(data);
            return;
        }
        engine::LogDebug(" Bi Ex " + why);
        engine::LogWarning("LoadData: the cached catalogue is unusable (" + why + "); the built-in one is used");
    }
    // Only parsing is asked of the built-in text: one that parses but holds no game is accepted
    // and gives an empty list.
    if (ParseRootData(localData, data, why)) {
        cacheData = localData;
        FillUI(data);
        return;
    }
    engine::LogWarning("LoadData: no built-in catalogue (" + why + "); the list stays empty");
    cacheData.clear();
    // Filling with an empty catalogue also resets shown, so Shown() does not go on reporting an
    // earlier one.
    FillUI(RootData{});
}

void LoadData::FillUI(const RootData& rootData) {
    shown = rootData;
    const auto& games = rootData.moreDatas;
    if (games.empty()) {
        more_games::FillEntries(moreItems, 0, [](MoreItem&, int) {});
        return;
    }
    // The entries are brought in line with the number of games first, because the filling below
    // works on moreItems.
    SyncItem(int(games.size()));
    more_games::FillEntries(moreItems, int(games.size()), [&](MoreItem& item, int i) { item.FillData(games[size_t(i)]); });
}

int LoadData::SyncItem(int count) { return more_games::SyncItem(moreItems, count, MoreItemPB, content.Get()); }

bool LoadData::CheckData(const std::vector<MoreData>& baseData, const std::vector<MoreData>& otherData) {
    return baseData == otherData; // same length, equal name, uri and uriLink pairwise
}
