#pragma once
// LoadData: a self-contained catalogue loader that fetches the catalogue
// document from jsonURL, keeps the last good one under "MoveGameCache" and
// fills a list with it. The cache is replaced only by a fetched catalogue
// that parses and holds at least one game (an empty answer, an error page or
// a {} never wipes it). Offline, on an error status, or with a fetched text
// that is no usable catalogue, the cache is used; a cache that does not
// parse or holds no game falls back to the built-in localData; without a
// usable built-in catalogue the list stays empty. Nothing of this can fail
// the frame.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "services/root_data.h"

class MoreItem;

class LoadData : public engine::Component {
    ENGINE_COMPONENT(LoadData, engine::Component)

public:
    static constexpr const char* CacheKey = "MoveGameCache";
    static constexpr double kTimeoutSeconds = 10;

    engine::TemplateRef MoreItemPB;
    engine::Handle<engine::Object> content;
    std::string jsonURL;
    std::string localData;
    std::string remoteData;
    std::string cacheData;
    std::vector<engine::Handle<MoreItem>> moreItems;

    void OnStart() override;

    void GetDataRemote(const std::string& jsonUrl);
    // Online: the fetched text, else the cache.
    void FillData();
    // Offline: the cache, else localData.
    void FillDataCache();
    void FillUI(const RootData& rootData);
    int SyncItem(int count);
    static bool CheckData(const std::vector<MoreData>& baseData, const std::vector<MoreData>& otherData);

    // The catalogue shown by the last fill.
    const RootData& Shown() const { return shown; }

private:
    RootData shown;
};
