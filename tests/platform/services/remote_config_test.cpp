/*
 * Drives RemoteConfig from the fetch of a JSON document to the values that GetValue then returns.
 * A test writes, serves or scripts the outcome, hands the fixture's settings over through Use,
 * starts the fetch and pumps frames until the callback has run. Fetched values come into force
 * only with Activate, so the fixture's helper chains the two steps. Defaults and the saved file of
 * activated values are the other sources that the tests set against the fetched ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "platform/core/log.h"
#include "platform/services/remote_config.h"
#include "tests/platform/net/test_http_server.h"
#include "tests/platform/services/service_test_world.h"

using namespace engine;

namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    svctest::ServiceWorld w;
    RemoteConfigSettings settings;

    // Both files lie in the test's own temporary folder, so tests do not see each other's values,
    // while Relaunch, which keeps that folder, still finds the activated ones.
    void SetUp() override {
        settings.url = "file://" + w.folder.File("remote.json");
        settings.timeout = 2;
        settings.activeFile = w.folder.File("active.json");
    }
    // Looked up anew on each call because Relaunch replaces the world; a reference kept from
    // before would belong to the old one.
    RemoteConfig& Config() { return RemoteConfig::Of(*w.world); }
    void Use() { Config().Configure(settings); }

    // Fetches and waits for the task; activates on success.
    FetchTaskState FetchAndActivate() {
        bool done = false;
        // Starts as a state that no test here expects, so a callback that did not run cannot pass
        // for Completed or Faulted.
        FetchTaskState state = FetchTaskState::Canceled;
        Config().Fetch(0, [&](FetchTaskState s) {
            done = true;
            state = s;
        });
        // EXPECT rather than ASSERT, since gtest's fatal assertions need a function that returns
        // void. The pump sleeps in real time to give the HTTP worker a chance to answer.
        EXPECT_TRUE(w.PumpUntil([&] { return done; }));
        // Goes by the recorded status, not by the task state: after a failed or pending fetch the
        // values in force stay as they were.
        if (Config().Info().status == LastFetchStatus::Success) {
            bool activated = false;
            Config().Activate([&](bool) { activated = true; });
            // Activation needs frames but no worker, so stepping the virtual clock for up to a
            // second is enough.
            EXPECT_TRUE(w.RunUntil([&] { return activated; }, 1));
        }
        return state;
    }
};

} // namespace

TEST_F(RemoteConfigTest, DefaultsThenFetchedValuesAfterActivation) {
    svctest::WriteFile(w.folder.File("remote.json"),
                       R"({"BannerHeightPluss": 12.5, "more_game_list": "{\"moreDatas\": []}", "flag": true})");
    Use();
    // Defaults are given as text and converted on reading. The callback is empty because the next
    // lines expect the defaults to be readable at once, before a frame has run.
    Config().SetDefaults({{"BannerHeightPluss", "10"}, {"config_test_string", "default local string"}}, [] {});
    EXPECT_EQ(Config().GetValue("BannerHeightPluss").source, ValueSource::Default);
    EXPECT_DOUBLE_EQ(Config().GetValue("BannerHeightPluss").DoubleValue(), 10);

    bool done = false;
    Config().Fetch(0, [&](FetchTaskState) { done = true; });
    ASSERT_TRUE(w.PumpUntil([&] { return done; }));
    EXPECT_EQ(Config().Info().status, LastFetchStatus::Success);
    EXPECT_DOUBLE_EQ(Config().GetValue("BannerHeightPluss").DoubleValue(), 10) << "fetched values wait for Activate";

    bool changed = false;
    Config().Activate([&](bool c) { changed = c; });
    w.Frames(1);
    EXPECT_TRUE(changed);
    EXPECT_DOUBLE_EQ(Config().GetValue("BannerHeightPluss").DoubleValue(), 12.5);
    EXPECT_EQ(Config().GetValue("more_game_list").StringValue(), "{\"moreDatas\": []}");
    EXPECT_TRUE(Config().GetValue("flag").BooleanValue());
    // Activation lays the fetched values over the defaults: a key the document lacks keeps its
    // default, and a key found in neither reports Static.
    EXPECT_EQ(Config().GetValue("config_test_string").StringValue(), "default local string");
    EXPECT_EQ(Config().GetValue("unknown").source, ValueSource::Static);
}

TEST_F(RemoteConfigTest, ActivatedValuesHoldInTheNextRun) {
    svctest::WriteFile(w.folder.File("remote.json"), R"({"BannerHeightPluss": 3})");
    Use();
    ASSERT_EQ(FetchAndActivate(), FetchTaskState::Completed);

    // No fetch follows in this run, so the 3 can only come from the file saved at activation. It
    // has to win over the default 10 and still count as Remote.
    w.Relaunch();
    Use();
    Config().SetDefaults({{"BannerHeightPluss", "10"}}, [] {});
    EXPECT_DOUBLE_EQ(Config().GetValue("BannerHeightPluss").DoubleValue(), 3);
    EXPECT_EQ(Config().GetValue("BannerHeightPluss").source, ValueSource::Remote);
}

// A document that is no configuration never replaces the values in force.
TEST_F(RemoteConfigTest, BrokenOrMissingDocumentsAreFailedFetches) {
    svctest::WriteFile(w.folder.File("remote.json"), R"({"BannerHeightPluss": 3})");
    Use();
    ASSERT_EQ(FetchAndActivate(), FetchTaskState::Completed);
    // Covers an empty file, plain text, valid JSON that is not an object (array, string, null) and
    // an object cut off in the middle.
    for (const char* doc : {"", "not json", "[1, 2]", "\"text\"", "null", "{\"a\": "}) {
        svctest::WriteFile(w.folder.File("remote.json"), doc);
        // A new capture for each document, so the message logged for an earlier one cannot satisfy
        // the check below.
        LogCapture log;
        EXPECT_EQ(FetchAndActivate(), FetchTaskState::Faulted) << doc;
        EXPECT_EQ(Config().Info().status, LastFetchStatus::Failure);
        EXPECT_EQ(Config().Info().reason, FetchFailureReason::Error);
        EXPECT_TRUE(log.Contains("fetch failed")) << doc;
        EXPECT_DOUBLE_EQ(Config().GetValue("BannerHeightPluss").DoubleValue(), 3) << doc;
    }
    // With the file gone the file URL has nothing to read, which counts as a failed fetch just
    // like a broken document.
    std::remove(w.folder.File("remote.json").c_str());
    EXPECT_EQ(FetchAndActivate(), FetchTaskState::Faulted);
}

TEST_F(RemoteConfigTest, ValuesOfOtherTypesAreIgnoredAndNonNumbersReadAsZero) {
    // The array and the object are dropped one by one while the fetch as a whole completes. The
    // two strings are kept: "abc" reads as 0, and "NaN" converts to a real not-a-number.
    svctest::WriteFile(w.folder.File("remote.json"), R"({"list": [1], "obj": {}, "word": "abc", "n": "NaN"})");
    Use();
    LogCapture log;
    ASSERT_EQ(FetchAndActivate(), FetchTaskState::Completed);
    EXPECT_EQ(Config().GetValue("list").source, ValueSource::Static);
    EXPECT_TRUE(log.Contains("list is neither"));
    EXPECT_DOUBLE_EQ(Config().GetValue("word").DoubleValue(), 0);
    EXPECT_TRUE(std::isnan(Config().GetValue("n").DoubleValue())) << "passed on for the reader to refuse";
}

TEST_F(RemoteConfigTest, BrokenSavedValuesFallBackToTheDefaults) {
    // The last text is well-formed JSON that names the key, yet its bare number 7 must not be
    // taken: the default 10 is expected there as well.
    for (const char* bytes : {"garbage", "[]", "{\"values\": 3}", "{\"values\": {\"BannerHeightPluss\": 7}}"}) {
        svctest::WriteFile(settings.activeFile, bytes);
        LogCapture log;
        Use();
        Config().SetDefaults({{"BannerHeightPluss", "10"}}, [] {});
        EXPECT_DOUBLE_EQ(Config().GetValue("BannerHeightPluss").DoubleValue(), 10) << bytes;
    }
}

TEST_F(RemoteConfigTest, OverHttpWithErrorsAndATimeout) {
    testing_http::TestHttpServer server;
    server.Put("/config.json", R"({"BannerHeightPluss": 4})");
    settings.url = server.Url("/config.json");
    Use();
    ASSERT_EQ(FetchAndActivate(), FetchTaskState::Completed);
    EXPECT_DOUBLE_EQ(Config().GetValue("BannerHeightPluss").DoubleValue(), 4);

    server.SetFault("/config.json", testing_http::Fault::ServerError, 1);
    EXPECT_EQ(FetchAndActivate(), FetchTaskState::Faulted);

    // A server that stops answering ends the fetch at the timeout; frames go on meanwhile.
    server.SetFault("/config.json", testing_http::Fault::Stall, 1);
    // Leading blanks are legal in JSON, so this long body would give 9 if it arrived whole. The 4
    // expected at the end shows that nothing of the stalled answer was used.
    server.Put("/config.json", std::string(4096, ' ') + R"({"BannerHeightPluss": 9})");
    settings.timeout = 0.5;
    // Configures again so that the shorter timeout is handed over before the fetch.
    Use();
    bool done = false;
    // Starts as the opposite of the expected result, so only the callback can make the check below
    // pass.
    FetchTaskState state = FetchTaskState::Completed;
    Config().Fetch(0, [&](FetchTaskState s) {
        done = true;
        state = s;
    });
    // Five real seconds leave ample room for the timeout of half a second.
    EXPECT_TRUE(w.PumpUntil([&] { return done; }, 5));
    EXPECT_EQ(state, FetchTaskState::Faulted);
    EXPECT_DOUBLE_EQ(Config().GetValue("BannerHeightPluss").DoubleValue(), 4);
}

TEST_F(RemoteConfigTest, ScriptedOutcomes) {
    Use();
    // A script decides the outcome of the following fetch without sending anything. That is why no
    // document is written here and FetchesSent is still 0 after three fetches.
    Config().ScriptNextFetch(RemoteConfig::Outcome::Throttled);
    EXPECT_EQ(FetchAndActivate(), FetchTaskState::Faulted);
    EXPECT_EQ(Config().Info().reason, FetchFailureReason::Throttled);
    EXPECT_GT(Config().Info().throttledEndTime, svctest::kStart);
    Config().ScriptNextFetch(RemoteConfig::Outcome::Pending);
    // The returned state is not checked; what counts is the Pending status, with which the helper
    // also skips Activate.
    FetchAndActivate();
    EXPECT_EQ(Config().Info().status, LastFetchStatus::Pending);
    Config().ScriptNextFetch(RemoteConfig::Outcome::Success, {{"k", "v"}});
    EXPECT_EQ(FetchAndActivate(), FetchTaskState::Completed);
    EXPECT_EQ(Config().GetValue("k").StringValue(), "v");
    EXPECT_EQ(Config().FetchesSent(), 0);
}

TEST_F(RemoteConfigTest, DependencyCheckAnswersLater) {
    settings.available = false;
    Use();
    // The second flag starts as true, so the false expected below must have come from the
    // callback.
    bool answered = false, available = true;
    Config().CheckDependencies([&](bool a) {
        answered = true;
        available = a;
    });
    EXPECT_FALSE(answered);
    w.Frames(1);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(available);
}
