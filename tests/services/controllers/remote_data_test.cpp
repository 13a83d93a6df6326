/*
 * Runs DataManager and RemoteConfigManager in a world on virtual time and checks which game
 * catalogue and banner height are in use at each stage. A test scripts the next fetch, builds both
 * components with Start, then steps frames while the static fetch status goes from None to Default
 * and, once a fetch has ended, to Fetch. Two tests need no world: they hand ReadValues a function
 * from key to text and look at the result. Status and banner height are static, so they outlive
 * the component that wrote them, and the tests without a world put the height back themselves.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/remote_config.h"
#include "platform/services/service_settings.h"
#include "services/data_manager.h"
#include "services/remote_config_manager.h"
#include "tests/services/controllers/services_world.h"

using namespace engine;
using servicestest::ServicesWorld;

namespace {

// The third entry has a key the tests never read back; the game must still be listed, so an
// unknown key may not cost an entry.
const char* kThreeGames =
    R"({"moreDatas": [{"name": "A", "uri": "https://x/a.png", "uriLink": "market://a"},
                      {"name": "B", "uri": "https://x/b.png", "uriLink": "market://b"},
                      {"name": "C", "uri": "https://x/c.png", "uriLink": "market://c", "extra": 1}]})";
// Serves as fallback in some tests and as fetched catalogue in others. Its name differs from A, B
// and C, so the names alone tell which source was read.
const char* kOneGame = R"({"moreDatas": [{"name": "Ex", "uri": "", "uriLink": "market://ex"}]})";



// Borrowed pointers: the world owns both components. Relaunch destroys that world, so a test has
// to call Start again before using them.
struct Readers {
    DataManager* data = nullptr;
    RemoteConfigManager* config = nullptr;
};

// The defaults are set between BeginConstruction and EndConstruction, so both components already
// hold them when their start-up code runs.
Readers Start(ServicesWorld& w, const std::string& defaultMoreGame, const std::string& exDefaultData) {
    Readers r;
    w.world->BeginConstruction();
    r.config = w.world->CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    r.config->defaultMoreGame = defaultMoreGame;
    r.data = w.world->CreateObject("DataManager")->AddComponent<DataManager>();
    r.data->exDefaultData = exDefaultData;
    w.world->EndConstruction();
    return r;
}

// Keeps the catalogue's order, so comparing the result checks the sequence as well as the
// contents.
std::vector<std::string> Names(const RootData& d) {
    std::vector<std::string> n;
    for (auto& g : d.moreDatas) n.push_back(g.name);
    return n;
}

} // namespace

// No network on the first run ever: the registered defaults are read, then
// the failed fetch changes nothing.
TEST(DataManager, FirstRunOfflineReadsTheDefaults) {
    ServicesWorld w;
    RemoteConfig::Of(*w.world).ScriptNextFetch(RemoteConfig::Outcome::Error, {}, 1); // the network fails after 1 s
    Readers r = Start(w, kThreeGames, kOneGame);
    // Seeded with the status before the first frame, so None is on record. After that the
    // predicate adds a status only when it differs from the last one, which leaves the bare
    // sequence of changes.
    std::vector<FetchStatus> seen{DataManager::GetFetchStatus()};
    w.RunUntil([&] {
        if (DataManager::GetFetchStatus() != seen.back()) seen.push_back(DataManager::GetFetchStatus());
        return DataManager::GetFetchStatus() == FetchStatus::Fetch;
    }, 10);
    // A failed fetch ends in Fetch too: the status says that the fetch is over, not that new
    // values came.
    EXPECT_EQ(seen, (std::vector<FetchStatus>{FetchStatus::None, FetchStatus::Default, FetchStatus::Fetch}));
    EXPECT_EQ(Names(r.data->rootData), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FLOAT_EQ(DataManager::bannerHeightPluss, 10);
    EXPECT_TRUE(r.config->isFetchData);
}

TEST(DataManager, WithoutADefaultCatalogueTheFallbackIsUsed) {
    ServicesWorld w;
    Readers r = Start(w, "", kOneGame);
    // The fetch may answer in the same frame as the defaults (a worker
    // thread reads the file); either way the fallback must be in use.
    ASSERT_TRUE(w.RunUntil([] { return DataManager::GetFetchStatus() != FetchStatus::None; }, 10));
    EXPECT_EQ(Names(r.data->rootData), (std::vector<std::string>{"Ex"}));
}

// none -> default -> fetched: the second read sees the fetched values, since
// it waits for their activation. The fetch answers 1 s after it is sent, on
// the virtual clock, so the defaults are always read first.
TEST(DataManager, FetchedValuesAreReadOnceActive) {
    ServicesWorld w;
    RemoteConfig::Of(*w.world).ScriptNextFetch(
        RemoteConfig::Outcome::Success,
        {{"BannerHeightPluss", "4.5"}, {"more_game_list", kOneGame}, {"config_test_string", "remote"}}, 1);
    Readers r = Start(w, kThreeGames, "");
    ASSERT_TRUE(w.RunUntil([] { return DataManager::GetFetchStatus() == FetchStatus::Default; }, 10));
    EXPECT_EQ(Names(r.data->rootData), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FLOAT_EQ(DataManager::bannerHeightPluss, 10);
    ASSERT_TRUE(w.RunUntil([] { return DataManager::GetFetchStatus() == FetchStatus::Fetch; }, 10));
    // Ex stands alone although A, B and C were read before it: a read replaces the list and does
    // not add to it.
    EXPECT_EQ(Names(r.data->rootData), (std::vector<std::string>{"Ex"}));
    EXPECT_FLOAT_EQ(DataManager::bannerHeightPluss, 4.5f);

    // The next run starts from what this one activated.
    w.Relaunch();
    // Scripted after Relaunch because the script belongs to the RemoteConfig of one world, and the
    // earlier world is gone.
    RemoteConfig::Of(*w.world).ScriptNextFetch(RemoteConfig::Outcome::Error, {}, 1); // offline this time
    r = Start(w, kThreeGames, "");
    ASSERT_TRUE(w.RunUntil([] { return DataManager::GetFetchStatus() == FetchStatus::Default; }, 10));
    // The status is only Default, yet the list is Ex and not A, B, C: values activated in an
    // earlier run outrank the defaults registered in this one.
    EXPECT_EQ(Names(r.data->rootData), (std::vector<std::string>{"Ex"}));
}

TEST(DataManager, BannerHeightIsHeldWithinZeroAndTwenty) {
    struct Case {
        const char* text;
        float read;
    };
    // 35 and -5 are pulled to the nearest bound, and 20 itself is allowed. 1e300 does not fit a
    // float but is a finite double, so it counts as a very large number and gives 20, while inf,
    // nan and plain words are refused and leave the earlier 3.
    for (Case c : {Case{"35", 20}, Case{"20", 20}, Case{"12.7", 12.7f}, Case{"-5", 0}, Case{"1e300", 20},
                   Case{"nan", 3}, Case{"inf", 3}, Case{"tall", 3}, Case{"", 3}}) {
        DataManager d;
        // No number in the table is read as 3, so finding 3 afterwards proves that the text was
        // refused and the old value kept.
        DataManager::bannerHeightPluss = 3;
        LogCapture log;
        d.ReadValues([&](const std::string& key) { return key == "BannerHeightPluss" ? std::string(c.text) : ""; });
        EXPECT_FLOAT_EQ(DataManager::bannerHeightPluss, c.read) << c.text;
    }
    // The height is static and outlives every d above; left alone, the last case's value would
    // still be there for the next test.
    DataManager::bannerHeightPluss = DataManager::kInitialBannerHeightPluss;
}

// Each value is read on its own: a broken catalogue and a broken fallback
// leave an empty catalogue, and the banner height is still read.
TEST(DataManager, BrokenCataloguesFallBackAndNeverStopTheOtherValues) {
    struct Case {
        const char* remote;
        const char* fallback;
        std::vector<std::string> names;
    };
    // The fallback is for text that does not parse or whose top level is not an object, such as
    // null or [1]. Any object counts as a catalogue, so an empty list or moreDatas of 7 gives no
    // games and no fallback. In the mixed list the 3 is dropped, while the entry whose name is a
    // number stays with an empty name.
    for (const Case& c : {Case{"", kOneGame, {"Ex"}}, Case{"not json", kOneGame, {"Ex"}}, Case{"null", kOneGame, {"Ex"}},
                          Case{"[1]", kOneGame, {"Ex"}}, Case{"{\"moreDatas\": []}", kOneGame, {}},
                          Case{"{\"moreDatas\": 7}", kOneGame, {}},
                          Case{"{\"moreDatas\": [3, {\"name\": 5, \"uriLink\": \"market://z\"}]}", kOneGame, {""}},
                          Case{"broken", "", {}}, Case{"broken", "also broken", {}}}) {
        DataManager d;
        // A leftover from an earlier read: it must be gone in each case, also when neither source
        // gives a catalogue.
        d.rootData.moreDatas.push_back({"stale", "", ""});
        DataManager::bannerHeightPluss = 3;
        d.exDefaultData = c.fallback;
        d.ReadValues([&](const std::string& key) {
            if (key == "more_game_list") return std::string(c.remote);
            if (key == "BannerHeightPluss") return std::string("8");
            return std::string();
        });
        EXPECT_EQ(Names(d.rootData), c.names) << c.remote << " / " << c.fallback;
        EXPECT_FLOAT_EQ(DataManager::bannerHeightPluss, 8) << c.remote;
    }
    DataManager::bannerHeightPluss = DataManager::kInitialBannerHeightPluss;
}

// A remote configuration that cannot run: the app's own defaults are read
// as soon as it gives up, so the lists do not wait for ever.
TEST(DataManager, WithoutRemoteConfigurationTheAppDefaultsAreRead) {
    ServicesWorld w;
    // Set after the world is made, since the ServicesWorld constructor resets the settings. Its
    // destructor resets them again, so the next test has the service back.
    ServiceSettings::Set("remote_config.available", "false");
    LogCapture log;
    Readers r = Start(w, kThreeGames, kOneGame);
    // The manager does not start until 3 s after its first frame, so at 2.9 s it cannot have given
    // up yet and DataManager is still waiting.
    w.RunFor(2.9f);
    EXPECT_EQ(DataManager::GetFetchStatus(), FetchStatus::None);
    ASSERT_TRUE(w.RunUntil([] { return DataManager::GetFetchStatus() == FetchStatus::Default; }, 1));
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_TRUE(r.config->GaveUp());
    EXPECT_EQ(Names(r.data->rootData), (std::vector<std::string>{"A", "B", "C"}));
    // Longer than DataManager's own 10 s wait: neither that limit nor a late fetch may move the
    // status on from Default.
    w.RunFor(10);
    EXPECT_EQ(DataManager::GetFetchStatus(), FetchStatus::Default);
}

TEST(RemoteConfigManager, FetchOutcomesAllLetTheReadersGoOn) {
    struct Case {
        RemoteConfig::Outcome outcome;
        const char* line;
    };
    for (Case c : {Case{RemoteConfig::Outcome::Error, "Fetch failed for unknown reason"},
                   Case{RemoteConfig::Outcome::Throttled, "Fetch throttled until "},
                   Case{RemoteConfig::Outcome::Pending, "Latest Fetch call still pending."},
                   Case{RemoteConfig::Outcome::Canceled, "Fetch canceled."},
                   Case{RemoteConfig::Outcome::Success, "Remote data loaded and ready (last fetch time "}}) {
        // A new world for each case: a successful fetch leaves its values in the data folder,
        // where the following case would read them.
        ServicesWorld w;
        // Every outcome is scripted with a height of 2, though only Success may deliver it. The
        // last check therefore expects 2 for Success and the default 10 for the others.
        RemoteConfig::Of(*w.world).ScriptNextFetch(c.outcome, {{"BannerHeightPluss", "2"}});
        LogCapture log;
        Start(w, "", "");
        ASSERT_TRUE(w.RunUntil([] { return DataManager::GetFetchStatus() == FetchStatus::Fetch; }, 10)) << c.line;
        EXPECT_TRUE(log.Contains("RemoteConfig configured and ready!"));
        EXPECT_TRUE(log.Contains("Fetching data..."));
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_FLOAT_EQ(DataManager::bannerHeightPluss, c.outcome == RemoteConfig::Outcome::Success ? 2 : 10);
    }
}

// A manager that never comes (or whose service never answers): the wait
// ends after 10 s.
TEST(DataManager, WithoutAManagerTheAppDefaultsAreReadAfterTenSeconds) {
    ServicesWorld w;
    auto* data = w.world->CreateObject("DataManager")->AddComponent<DataManager>();
    // Set when the component is already live, which is early enough here because the fallback is
    // not read until the wait ends.
    data->exDefaultData = kOneGame;
    w.RunFor(9.9f);
    EXPECT_EQ(DataManager::GetFetchStatus(), FetchStatus::None);
    // Brings the total to 10.1 s, so the two checks stand on either side of the 10 s limit.
    w.RunFor(0.2f);
    EXPECT_EQ(DataManager::GetFetchStatus(), FetchStatus::Default);
    EXPECT_EQ(Names(data->rootData), (std::vector<std::string>{"Ex"}));
    EXPECT_FLOAT_EQ(DataManager::bannerHeightPluss, 10);
}

TEST(RemoteConfigManager, StartsThreeSecondsAfterItsFirstFrameAndOncePerRun) {
    ServicesWorld w;
    Readers r = Start(w, "", "");
    // Made outside a construction block while the first manager lives. The duplicate has to remove
    // its own object and leave instance pointing at the first.
    w.world->CreateObject("RemoteConfigManager (2)")->AddComponent<RemoteConfigManager>();
    w.RunFor(2.9f);
    EXPECT_FALSE(r.config->isInitialized);
    // 3.2 s in all: the 3 s count from the first frame, so a few frames are left as slack.
    w.RunFor(0.3f);
    EXPECT_TRUE(r.config->isInitialized);
    EXPECT_EQ(RemoteConfigManager::instance.Get(), r.config);
    EXPECT_EQ(w.world->Find("RemoteConfigManager (2)"), nullptr);
}
