/*
 * Checks where LoadData takes its list of games from and how it shows them. Make builds a loader
 * whose address is a file in the test folder, WaitForAnswer runs the world until the request is
 * answered, and ShownNames reads the result. The sources are tried in order: the remote answer,
 * the text cached in Prefs under CacheKey, then the built-in localData. Entries made for one list
 * are kept and refilled for the next.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/net/http_client_system.h"
#include "platform/prefs/prefs.h"
#include "services/load_data.h"
#include "services/more_item.h"
#include "tests/services/controllers/services_world.h"

using namespace engine;
using servicestest::ServicesWorld;

namespace {

// The three catalogues share no name, so the names shown tell which source was used.
const std::string kThree =
    R"({"moreDatas": [{"name": "A", "uri": "", "uriLink": "market://a"}, {"name": "B", "uri": "", "uriLink": "market://b"},
                      {"name": "C", "uri": "", "uriLink": "market://c"}]})";
const std::string kTwo = R"({"moreDatas": [{"name": "X", "uriLink": "market://x"}, {"name": "Y", "uriLink": "market://y"}]})";
const std::string kLocal = R"({"moreDatas": [{"name": "Local", "uriLink": "market://local"}]})";

TemplateRef EntryTemplate() {
    auto root = std::make_unique<Object>("Entry");
    root->AddComponent<MoreItem>();
    return std::make_shared<Template>("Entry", std::move(root));
}

struct Loader {
    LoadData* data = nullptr;
    Object* content = nullptr;
};

Loader Make(ServicesWorld& w, const std::string& url, const std::string& localData) {
    Loader l;
    // The fields are filled inside the construction bracket so that the component has them before
    // it starts.
    w.world->BeginConstruction();
    l.content = w.world->CreateObject("Content");
    l.data = w.world->CreateObject("LoadData")->AddComponent<LoadData>();
    l.data->jsonURL = url;
    l.data->localData = localData;
    l.data->content = l.content;
    l.data->MoreItemPB = EntryTemplate();
    w.world->EndConstruction();
    return l;
}

// The first frame lets the loader send its request; the system lookup may give null until then,
// which counts as not yet answered. The last frame lets the loader act on the answer. A failed
// ASSERT leaves only this helper, not the test that called it.
void WaitForAnswer(ServicesWorld& w) {
    w.Frames(1);
    ASSERT_TRUE(w.PumpUntil([&] {
        auto* http = w.world->GetSystem<HttpClientSystem>();
        return http && http->Client().Pending() == 0;
    }));
    w.Frames(1);
}

std::vector<std::string> ShownNames(const LoadData& d) {
    std::vector<std::string> names;
    for (auto& h : d.moreItems)
        if (h && h->GetObject().ActiveSelf()) names.push_back(h->_moreData.name);
    return names;
}

} // namespace

// What the list shows and what the cache holds afterwards, for each
// combination of answer, cache and built-in catalogue.
TEST(LoadData, CachePathsWithBrokenDocuments) {
    struct Case {
        const char* name;
        const char* remote; // nullptr: offline (the address does not answer)
        std::string cache;
        std::string local;
        std::vector<std::string> shown;
        std::string cacheAfter;
    };
    // An answer has to parse and hold games to replace the cache. Otherwise the cached text stays
    // as it was, even when that text is itself corrupt, and the built-in list is shown without
    // being stored.
    const std::vector<Case> cases = {
        {"online, good catalogue", kThree.c_str(), "", kLocal, {"A", "B", "C"}, kThree},
        {"online, replaces the cache", kThree.c_str(), kTwo, kLocal, {"A", "B", "C"}, kThree},
        {"online, {} keeps the cache", "{}", kTwo, kLocal, {"X", "Y"}, kTwo},
        {"online, no games keeps the cache", R"({"moreDatas": []})", kTwo, kLocal, {"X", "Y"}, kTwo},
        {"online, error page keeps the cache", R"({"error": "quota"})", kTwo, kLocal, {"X", "Y"}, kTwo},
        {"online, garbage keeps the cache", "<html>captive portal</html>", kTwo, kLocal, {"X", "Y"}, kTwo},
        {"online, empty answer keeps the cache", "", kTwo, kLocal, {"X", "Y"}, kTwo},
        {"online, garbage and no cache", "garbage", "", kLocal, {"Local"}, ""},
        {"offline, cache", nullptr, kTwo, kLocal, {"X", "Y"}, kTwo},
        {"offline, no cache", nullptr, "", kLocal, {"Local"}, ""},
        {"offline, corrupt cache", nullptr, "{\"moreDatas\": [", kLocal, {"Local"}, "{\"moreDatas\": ["},
        {"offline, empty cached catalogue", nullptr, R"({"moreDatas": []})", kLocal, {"Local"}, R"({"moreDatas": []})"},
        {"offline, corrupt cache, no built-in", nullptr, "{{{", "", {}, "{{{"},
        {"offline, corrupt cache, corrupt built-in", nullptr, "{{{", "]]]", {}, "{{{"},
        {"online garbage, corrupt cache, empty built-in", "x", "{{{", R"({"moreDatas": []})", {}, "{{{"},
    };
    for (const Case& c : cases) {
        // A new world per case must start with empty preferences: a case with no cache would
        // otherwise find the text left by the one before.
        ServicesWorld w;
        std::string file = w.folder.File("catalogue.json");
        // A null remote writes no file, so the address fails and counts as offline; an empty
        // string writes an empty file, which counts as an answer.
        if (c.remote) svctest::WriteFile(file, c.remote);
        if (!c.cache.empty()) Prefs().SetString(LoadData::CacheKey, c.cache);
        LogCapture log;
        Loader l = Make(w, "file://" + file, c.local);
        WaitForAnswer(w);
        EXPECT_EQ(ShownNames(*l.data), c.shown) << c.name;
        EXPECT_EQ(Prefs().GetString(LoadData::CacheKey, ""), c.cacheAfter) << c.name;
        EXPECT_TRUE(log.Contains(c.remote ? "Online;" : "Offline")) << c.name;
    }
}

TEST(LoadData, EntriesAreMadeOnceAndRefilledInPlace) {
    ServicesWorld w;
    // The file is missing and nothing is cached, so the built-in three fill the list first.
    Loader l = Make(w, "file://" + w.folder.File("missing.json"), kThree);
    WaitForAnswer(w);
    ASSERT_EQ(l.content->ChildCount(), 3);
    Object* first = l.content->Child(0);
    RootData two;
    std::string why;
    ASSERT_TRUE(ParseRootData(kTwo, two, why));
    l.data->FillUI(two);
    EXPECT_EQ(l.content->ChildCount(), 3) << "no entry is made twice";
    EXPECT_EQ(l.content->Child(0), first);
    EXPECT_EQ(ShownNames(*l.data), (std::vector<std::string>{"X", "Y"})) << "the third, stale entry is hidden";
    EXPECT_EQ(l.data->moreItems[0]->_link, "market://x");
}

TEST(LoadData, WithoutAnEntryTemplateTheListStaysEmptyWithALogLine) {
    ServicesWorld w;
    LogCapture log;
    Loader l = Make(w, "file://" + w.folder.File("missing.json"), kThree);
    // Removed after construction but before the first frame, so the fill meets a missing template.
    l.data->MoreItemPB = nullptr;
    WaitForAnswer(w);
    EXPECT_EQ(l.content->ChildCount(), 0);
    EXPECT_TRUE(log.Contains("no entry template"));
}

TEST(LoadData, CheckDataComparesEveryField) {
    std::vector<MoreData> a{{"A", "u", "l"}, {"B", "u2", "l2"}};
    EXPECT_TRUE(LoadData::CheckData(a, a));
    EXPECT_FALSE(LoadData::CheckData(a, {a[0]}));
    for (auto change : {&MoreData::name, &MoreData::uri, &MoreData::uriLink}) {
        auto b = a;
        // Changing the last entry, one field at a time, catches a comparison that stops at the
        // first entry or skips a field.
        b[1].*change += "!";
        EXPECT_FALSE(LoadData::CheckData(a, b));
    }
}
