// The connectivity check: flight mode, probes that fail or succeed (scripted
// and through real file addresses), shared answers, focus, and the settings
// that drive the stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/services/reachability.h"
#include "services/check_internet.h"
#include "services/services_shell_types.h"
#include "shell/shell_services.h"

namespace {

// The network service and the shell hooks are process-wide, so they are cleared both before and
// after each test; a script, hook or setting left behind would otherwise decide the next test. The
// world owns the popup and the checker, which are held here as plain pointers.
class ConnectivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Reachability::Get().Reset();
        engine::Reachability::Get().Configure({true, "probe://ok", 8});
        ShellServices::Clear();
        ResetServicesShellRunState();
        world.MakeCurrent();
        world.CreateScene("select");
        world.BeginConstruction();
        popup = world.CreateObject("NoInternet");
        checker = world.CreateObject("Checker")->AddComponent<CheckInternet>();
        checker->popupNotInternet = popup;
        world.EndConstruction();
        // Hidden once construction is over, so a popup found active later was raised by a failed
        // check and not left over from the setup.
        popup->SetActive(false);
        world.Step(1.0f / 60);
    }
    void TearDown() override {
        engine::Reachability::Get().Reset();
        ShellServices::Clear();
        ResetServicesShellRunState();
    }
    // Runs frames (with a little real time for worker threads) until done.
    bool RunUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs no time. 600
        // frames are 10 s of world time but at least 3 s of real time, since each sleeps 5 ms to
        // let a worker thread finish.
        for (int i = 0; i < 600 && !done(); ++i) {
            world.Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more because the last frame may have met the condition. A false here means
        // that the wait ran out.
        return done();
    }
    std::vector<Result> Check() {
        // Shared with the callback, because RunUntil can give up while the check is still open; a
        // late answer then writes to a list that is still alive and not to a dead local.
        auto results = std::make_shared<std::vector<Result>>();
        checker->CheckConnectData([results](Result r) { results->push_back(r); });
        // Waiting stops at the first answer. The whole list is returned, so a comparison with a
        // one-element list fails both when no answer came and when the same frame brought two.
        RunUntil([&] { return !results->empty(); });
        return *results;
    }

    engine::World world;
    engine::Object* popup = nullptr;
    CheckInternet* checker = nullptr;
};

TEST_F(ConnectivityTest, InFlightModeTheCheckFailsAtOnceWithoutARequest) {
    // The probe address stays the good one, so the error can come from the network flag alone.
    engine::Reachability::Get().Configure({false, "probe://ok", 8});
    engine::LogCapture log;
    std::vector<Result> results;
    checker->CheckConnectData([&](Result r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<Result>{Result::Error}); // no frame needed
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(engine::Reachability::Get().RequestsSent(), 0);
    EXPECT_TRUE(log.Contains("Error. Check internet connection!"));
}

TEST_F(ConnectivityTest, AScriptedProbeDecides) {
    // A scripted address is answered without a real request, which is why the request count at the
    // end of the test is still 0 after two checks.
    engine::Reachability::Get().Script("probe://ok", true);
    EXPECT_EQ(Check(), std::vector<Result>{Result::OK});
    EXPECT_FALSE(popup->ActiveSelf());
    // The same checker is asked again, so this also shows that a finished check leaves it ready
    // for another.
    engine::Reachability::Get().Script("probe://ok", false);
    EXPECT_EQ(Check(), std::vector<Result>{Result::Error});
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(engine::Reachability::Get().RequestsSent(), 0);
}

TEST_F(ConnectivityTest, ARealProbeOfAFileAddress) {
    // The process id in the folder name keeps test processes running side by side from deleting
    // each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("mirel-probe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "catalogue.json") << "{}";
    checker->urlData = "file://" + (dir / "catalogue.json").string();
    EXPECT_EQ(Check(), std::vector<Result>{Result::OK});
    // The folder exists and the file does not, so the probe itself has to fail. It still counts as
    // a request, which makes two in all, unlike scripted probes.
    checker->urlData = "file://" + (dir / "missing.json").string();
    EXPECT_EQ(Check(), std::vector<Result>{Result::Error});
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(engine::Reachability::Get().RequestsSent(), 2);
    std::filesystem::remove_all(dir);
}

TEST_F(ConnectivityTest, ChecksAskedDuringAProbeShareItsAnswer) {
    engine::Reachability::Get().Script("probe://ok", true);
    std::vector<Result> results;
    checker->CheckConnectData([&](Result r) { results.push_back(r); });
    // Asked before any frame has run, so the first check is still open. Both callbacks must be
    // kept and answered; dropping either would leave one result and let the wait run out.
    checker->CheckConnectData([&](Result r) { results.push_back(r); });
    EXPECT_TRUE(checker->Checking());
    RunUntil([&] { return results.size() == 2; });
    EXPECT_EQ(results, (std::vector<Result>{Result::OK, Result::OK}));
}

TEST_F(ConnectivityTest, TheShellReachesTheCheckerThroughItsHook) {
    // Scripted to fail on purpose: without a checker the shell answers true, so a false proves
    // that the answer came through the hook.
    engine::Reachability::Get().Script("probe://ok", false);
    std::vector<bool> answers;
    ShellServices::CheckConnection([&](bool ok) { answers.push_back(ok); });
    RunUntil([&] { return !answers.empty(); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Gone with its scene, the checker no longer answers; the shell goes on.
    world.Destroy(&checker->GetObject());
    // The hook is looked at after a frame has followed Destroy. From here on the checker pointer
    // must not be used.
    world.Step(1.0f / 60);
    EXPECT_FALSE(ShellServices::checkConnection);
    ShellServices::CheckConnection([&](bool ok) { answers.push_back(ok); });
    // The second answer is there without running a frame, because the shell gives its default of
    // true inside the call.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(ConnectivityTest, ReturningToTheForegroundChecksAndRunsTheFocusCallback) {
    engine::Reachability::Get().Script("probe://ok", false);
    int focusRuns = 0;
    CheckInternet::focusInternet = [&] { ++focusRuns; };
    // Losing focus must not start a check; gaining it does.
    CheckInternet::ApplicationFocusChanged(false);
    EXPECT_FALSE(checker->Checking());
    CheckInternet::ApplicationFocusChanged(true);
    RunUntil([&] { return focusRuns > 0; });
    // The probe is scripted to fail and the callback still runs, exactly once.
    EXPECT_EQ(focusRuns, 1); // whatever the result
    EXPECT_TRUE(popup->ActiveSelf());
}

TEST(ReachabilitySettingsTest, FromValuesReadsGoodValuesAndKeepsDefaultsForBadOnes) {
    engine::LogCapture log;
    // Each row gives the raw text values and the settings expected from them. A bad value costs
    // its own setting alone, which falls back to its default and logs a warning. "-3" is a
    // readable number but no usable timeout, so it ends at 8 just as "soon" does.
    struct Case {
        std::map<std::string, std::string> values;
        bool networkUp;
        std::string probe;
        double timeout;
        bool warns;
    } cases[] = {
        {{}, true, "file:///pack/catalogue.json", 8, false},
        {{{"network", "offline"}}, false, "file:///pack/catalogue.json", 8, false},
        {{{"network", "maybe"}}, true, "file:///pack/catalogue.json", 8, true},
        {{{"probe_url", "https://example.test/ping"}}, true, "https://example.test/ping", 8, false},
        {{{"probe_timeout", "2.5"}}, true, "file:///pack/catalogue.json", 2.5, false},
        {{{"probe_timeout", "soon"}}, true, "file:///pack/catalogue.json", 8, true},
        {{{"probe_timeout", "-3"}}, true, "file:///pack/catalogue.json", 8, true},
    };
    for (auto& c : cases) {
        // Cleared for each row, or the warning from "maybe" would still be counted for the good
        // address after it.
        log.Clear();
        auto s = engine::ReachabilitySettings::FromValues(c.values, "file:///pack/");
        EXPECT_EQ(s.networkUp, c.networkUp);
        EXPECT_EQ(s.probeAddress, c.probe);
        EXPECT_DOUBLE_EQ(s.probeTimeoutSeconds, c.timeout);
        EXPECT_EQ(log.CountAt(engine::LogLevel::Warning) > 0, c.warns);
    }
}

} // namespace
