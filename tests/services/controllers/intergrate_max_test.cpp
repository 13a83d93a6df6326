/*
 * Runs the ad controller against the simulated ad service of a ServicesWorld and checks what the
 * service, the preferences and the log recorded. A typical test creates the controller, waits for
 * a loaded ad, shows it directly or through a loading pass, then lets time run on. Pacing between
 * interstitials rests on a moment kept as text in Prefs under TimeDelayKey, so tests set, delete
 * or read that key to steer it. Settings in w.ads are handed over with Configure before the
 * controller exists, because it starts loading by itself.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/services/analytics.h"
#include "platform/services/consent_service.h"
#include "platform/services/wall_clock.h"
#include "services/intergrate_max.h"
#include "shell/loading.h"
#include "shell/shell_services.h"
#include "tests/services/controllers/services_world.h"

using namespace engine;
using servicestest::ServicesWorld;

namespace {

// Reads the service's own record, which starts empty in the run after Relaunch, so a count covers
// the current run only.
int Shown(ServicesWorld& w, AdFormat f) { return w.Ads().Count("show", f); }

// The ad controller alone on a persistent object, initialised and loaded.
IntergrateMAX* StartAds(ServicesWorld& w) {
    auto* ads = w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    EXPECT_TRUE(w.RunUntil([&] { return w.Ads().IsInterstitialReady(IntergrateMAX::InterstitialAdUnitId); }, 3));
    return ads;
}

// A pass through the loading screen: the overlay appears, asks for an
// interstitial 3.1 s later and opens "select" at 3.6 s.
void LoadingPass(ServicesWorld& w) {
    Loading::nameLv = "select";
    w.world->CreateObject("LoadingOverlay")->AddComponent<Loading>();
    // Ends 0.1 s after the scene opens, so callers subtract 3.7 from the wanted gap between the
    // starts of two passes.
    w.RunFor(3.7f);
}

// gtest builds a new fixture per test, so each test gets its own world, ad service and history,
// with an empty menu scene loaded.
class IntergrateMAXTest : public ::testing::Test {
protected:
    ServicesWorld w;
    void SetUp() override {
        w.scenes.builders["select"] = [](World&) {};
        w.scenes.builders["menu"] = [](World&) {};
        w.world->LoadScene("menu");
        w.Frames(1);
    }
};

} // namespace

TEST_F(IntergrateMAXTest, TwoPassesThirtySecondsApartShowOneInterstitial) {
    StartAds(w);
    LoadingPass(w);
    EXPECT_EQ(Shown(w, AdFormat::Interstitial), 1);
    // The first pass has used 3.7 s, so waiting 26.3 s more starts the second about 30 s after it,
    // short of the 45 s spacing.
    w.RunFor(30 - 3.7f);
    LogCapture log;
    LoadingPass(w);
    EXPECT_EQ(Shown(w, AdFormat::Interstitial), 1);
    EXPECT_TRUE(log.Contains("Check Time: Fail"));
}

// Under a full-screen ad the game holds still and then goes on as it was:
// a game clock stopped (a paused box may already hold it), a mute kept.
TEST_F(IntergrateMAXTest, TheGameHoldsStillUnderAFullScreenAdAndGoesOnAsItWas) {
    struct Case {
        float scale;
        bool muted;
    };
    IntergrateMAX* ads = StartAds(w);
    // The last case starts with the clock at 0: a controller that simply set 1 after the ad would
    // start a paused game, so the earlier value has to come back.
    for (Case c : {Case{1, false}, Case{1, true}, Case{0, false}}) {
        w.world->SetTimeScale(c.scale);
        AudioSystem::SetPaused(c.muted);
        Prefs().DeleteKey(IntergrateMAX::TimeDelayKey); // no pacing wait
        ASSERT_TRUE(w.RunUntil([&] { return ads->CheckReadyInterAds(); }, 70));
        ads->ShowInterstitial();
        w.Frames(2);
        ASSERT_TRUE(w.Ads().ShowingFullscreen());
        EXPECT_EQ(w.world->TimeScale(), 0);
        EXPECT_TRUE(AudioSystem::Paused());
        EXPECT_TRUE(w.RunUntil([&] { return !w.Ads().ShowingFullscreen(); }, 10)) << "the ad's own clock runs on";
        w.Frames(1);
        EXPECT_EQ(w.world->TimeScale(), c.scale);
        EXPECT_EQ(AudioSystem::Paused(), c.muted);
    }
    AudioSystem::SetPaused(false);
    w.world->SetTimeScale(1);
}

// The back key on a full-screen ad: taken by the ad always, and closing it
// only once its countdown has run out (an ad drawn over the game waits for
// its close).
TEST_F(IntergrateMAXTest, TheBackKeyClosesAnAdOnlyOnceItMayBeClosed) {
    w.ads.placeholders = true;
    // The countdown is 5 s and the waits below fall on either side of it: after 2 s the key comes
    // too early, and 2 + 3.2 = 5.2 s is past the end.
    w.ads.showSeconds = 5;
    w.Ads().Configure(w.ads);
    IntergrateMAX* ads = StartAds(w);
    // A false answer leaves the key to the caller; true means the ad took it, even when it does
    // not close.
    EXPECT_FALSE(ads->BackOnAd()) << "no ad, the key is not the ad's";
    ads->ShowInterstitial();
    w.Frames(2);
    ASSERT_TRUE(w.Ads().ShowingFullscreen());
    w.RunFor(2);
    EXPECT_TRUE(ads->BackOnAd());
    w.Frames(2);
    EXPECT_TRUE(w.Ads().ShowingFullscreen()) << "still counting down";
    w.RunFor(3.2f);
    ASSERT_TRUE(w.Ads().ShowingFullscreen()) << "drawn, it waits for its close";
    EXPECT_TRUE(ads->BackOnAd());
    w.Frames(2);
    EXPECT_FALSE(w.Ads().ShowingFullscreen());
    EXPECT_EQ(w.world->TimeScale(), 1);
}

TEST_F(IntergrateMAXTest, TwoPassesFortySixSecondsApartShowTwo) {
    StartAds(w);
    LoadingPass(w);
    w.RunFor(46 - 3.7f);
    LoadingPass(w);
    EXPECT_EQ(Shown(w, AdFormat::Interstitial), 2);
}

// The next moment is stored as UTC text, so the spacing holds in the next
// run; a relaunch does not reset it.
TEST_F(IntergrateMAXTest, PacingHoldsAcrossARelaunch) {
    StartAds(w);
    LoadingPass(w);
    std::string stored = Prefs().GetString(IntergrateMAX::TimeDelayKey, "");
    double next = 0;
    ASSERT_TRUE(WallClock::Parse(stored, next)) << stored;
    // The ad is asked for at 3.1 s and the pass ends at 3.7 s, so roughly half a second of the 45
    // s is gone and about 44.5 s remain.
    EXPECT_NEAR(next - WallClock::Now(), 45 - 0.5, 0.1);

    w.RunFor(10);
    // The controller and the ad service's record begin anew; the stored text is what carries the
    // spacing over.
    w.Relaunch();
    w.scenes.builders["menu"] = [](World&) {};
    w.world->LoadScene("menu");
    StartAds(w);
    LoadingPass(w); // about 17 s after the first
    EXPECT_EQ(Shown(w, AdFormat::Interstitial), 0);
    w.RunFor(30);
    LoadingPass(w); // about 50 s after the first
    EXPECT_EQ(Shown(w, AdFormat::Interstitial), 1);
}

// A stored moment that does not parse (an older local-time form) or lies
// further ahead than one spacing (a clock set back) lets an interstitial
// show now, with a log line, and is replaced by a good one.
TEST(IntergrateMAX, UnreadableOrFarFutureMomentsMayShowNow) {
    // This one parses well: 365 days ahead is far beyond one 45 s spacing, so it is the distance
    // that makes it unusable.
    std::string farAhead = WallClock::Format(svctest::kStart + 3600 * 24 * 365);
    for (const std::string& stored : {std::string("12/23/2026 2:42:37 PM"), std::string(""), farAhead,
                                      std::string("2026-12-23T14:42:37+02:00")}) {
        ServicesWorld w;
        Prefs().SetString(IntergrateMAX::TimeDelayKey, stored);
        auto* ads = StartAds(w);
        LogCapture log;
        EXPECT_TRUE(ads->CheckTime()) << stored;
        EXPECT_TRUE(log.Contains("an interstitial may show now")) << stored;
        ads->ShowInterstitial();
        EXPECT_EQ(Shown(w, AdFormat::Interstitial), 1) << stored;
        double next = 0;
        EXPECT_TRUE(WallClock::Parse(Prefs().GetString(IntergrateMAX::TimeDelayKey, ""), next)) << stored;
        EXPECT_NEAR(next, WallClock::Now() + 45, 0.01) << stored;
    }
}

TEST_F(IntergrateMAXTest, ANonStringStoredValueCountsAsUnreadable) {
    Prefs().SetInt(IntergrateMAX::TimeDelayKey, 12);
    auto* ads = StartAds(w);
    EXPECT_TRUE(ads->CheckTime());
}

TEST_F(IntergrateMAXTest, LoadFailuresBackOffAndASuccessResetsTheWait) {
    // With no load latency the gap between two load records is the retry wait itself.
    w.ads.loadLatency = 0;
    w.Ads().Configure(w.ads);
    // Results are used up in load order: seven failures, then the eighth load fills, the ninth
    // fails after the ad closes and the tenth fills.
    w.Ads().ScriptLoads(AdFormat::Interstitial, {false, false, false, false, false, false, false, true, false, true});
    auto* ads = w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    auto loadTimes = [&] {
        std::vector<double> t;
        for (auto& r : w.Ads().History())
            if (r.what == "load" && r.format == AdFormat::Interstitial) t.push_back(r.at);
        return t;
    };
    ASSERT_TRUE(w.RunUntil([&] { return w.Ads().IsInterstitialReady(IntergrateMAX::InterstitialAdUnitId); }, 300));
    // Asking for an ad while a retry waits adds no chain of its own.
    auto times = loadTimes();
    ASSERT_EQ(times.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.05) << i;
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);

    ads->ShowInterstitial();                       // shows; the close asks for the next
    ASSERT_TRUE(w.RunUntil([&] { return loadTimes().size() == 10; }, 20));
    times = loadTimes();
    // Index 8 is the failed load after the close and index 9 its retry. Had the success not reset
    // the counter, this gap would be 64 s.
    EXPECT_NEAR(times[9] - times[8], 2, 0.05) << "the wait starts again at 2 s";
}

// Loads fail at 0 s and 2 s, and the third would come at 6 s. The five shows fall between 1 s and
// 3.5 s, so neither the load count nor the attempt counter may move because of them.
TEST_F(IntergrateMAXTest, ShowingDuringABackOffStartsNoSecondChain) {
    w.ads.loadLatency = 0;
    w.Ads().Configure(w.ads);
    w.Ads().ScriptLoads(AdFormat::Interstitial, {false, false, false});
    auto* ads = w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    w.RunFor(1);
    for (int i = 0; i < 5; ++i) {
        ads->ShowInterstitial();
        w.RunFor(0.5f);
    }
    EXPECT_EQ(w.Ads().Count("load", AdFormat::Interstitial), 2); // the first and its retry at 2 s
    EXPECT_EQ(ads->interstitialRetryAttempt, 2);
}

// ---- rewarded -----------------------------------------------------------

namespace {

// Collects the answers of one request, so a test can check their number as well as their value.
// The callback captures this, so the object must stay in place until the ad run is over.
struct Answers {
    std::vector<RewardResults> got;
    std::function<void(RewardResults)> Callback() {
        return [this](RewardResults r) { got.push_back(r); };
    }
};

} // namespace

TEST_F(IntergrateMAXTest, RewardedOutcomes) {
    struct Case {
        const char* name;
        RewardBehaviour behaviour;
        std::vector<RewardResults> expected;
    };
    // Closing early leads to no call at all, which differs from a failed display, answered with
    // NoRewards.
    for (const Case& c : {Case{"watched to the reward", RewardBehaviour::Reward, {RewardResults::Rewards}},
                          Case{"closed early", RewardBehaviour::CloseEarly, {}},
                          Case{"failed to display", RewardBehaviour::FailToShow, {RewardResults::NoRewards}}}) {
        ServicesWorld fresh;
        fresh.ads.reward = c.behaviour;
        fresh.Ads().Configure(fresh.ads);
        auto* ads = fresh.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
        ASSERT_TRUE(fresh.RunUntil([&] { return ads->CheckRewardReady(); }, 3)) << c.name;
        Answers a;
        ads->ShowRewardedAd(a.Callback());
        // No answer comes from inside ShowRewardedAd when an ad was ready, not even for the
        // failing display.
        EXPECT_TRUE(a.got.empty()) << c.name;
        fresh.RunFor(10);
        EXPECT_EQ(a.got, c.expected) << c.name;
        EXPECT_FALSE(ads->RewardPending()) << c.name;
        EXPECT_TRUE(ads->CheckRewardReady()) << c.name << ": the next one is loaded";
    }
}

// With a fill rate of 0 nothing loads, so the answer arrives before ShowRewardedAd returns,
// without a frame being run. The later 5 s check that it is not repeated.
TEST_F(IntergrateMAXTest, NoRewardedReadyAnswersFailLoadAtOnce) {
    w.ads.fillRate = 0;
    w.Ads().Configure(w.ads);
    auto* ads = w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    w.RunFor(2);
    Answers a;
    ads->ShowRewardedAd(a.Callback());
    EXPECT_EQ(a.got, (std::vector<RewardResults>{RewardResults::FailLoad}));
    w.RunFor(5);
    EXPECT_EQ(a.got.size(), 1u);
    EXPECT_EQ(w.Ads().Count("show", AdFormat::Rewarded), 0);
}

TEST_F(IntergrateMAXTest, ANewRequestReplacesThePendingOneAndAnswersGoOnlyToLiveReceivers) {
    auto* ads = w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    ASSERT_TRUE(w.RunUntil([&] { return ads->CheckRewardReady(); }, 3));
    Answers first, second;
    ads->ShowRewardedAd(first.Callback());
    ads->ShowRewardedAd(second.Callback()); // while the first ad is up: it cannot show
    w.RunFor(10);
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got.size(), 1u) << "one answer per request";

    ASSERT_TRUE(w.RunUntil([&] { return ads->CheckRewardReady(); }, 3));
    Answers third;
    auto* receiver = w.world->CreateObject("Receiver");
    // The second argument names the object the answer belongs to; third itself outlives the ad, so
    // an empty list shows that the answer was withheld because the receiver is gone.
    ads->ShowRewardedAd(third.Callback(), receiver);
    w.world->Destroy(receiver); // the button's scene went during the ad
    w.RunFor(10);
    EXPECT_TRUE(third.got.empty());
}

TEST_F(IntergrateMAXTest, RevenueIsReportedAsAdImpressionThenAdMaxWithSixParametersInOrder) {
    auto* ads = StartAds(w);
    ads->ShowInterstitial();
    w.Frames(2);
    auto events = Analytics::Of(*w.world).Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "ad_impression");
    EXPECT_EQ(events[1].name, "ad_max");
    std::vector<std::string> names;
    for (auto& p : events[0].params) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    auto text = [](const AnalyticsValue& v) { return std::get<std::string>(v); };
    EXPECT_EQ(text(events[0].params[0].value), IntergrateMAX::AdPlatform);
    EXPECT_EQ(text(events[0].params[1].value), "LocalNetwork");
    EXPECT_EQ(text(events[0].params[2].value), IntergrateMAX::InterstitialAdUnitId);
    EXPECT_EQ(text(events[0].params[3].value), "INTER");
    EXPECT_DOUBLE_EQ(std::get<double>(events[0].params[4].value), 0.0015);
    EXPECT_EQ(text(events[0].params[5].value), "USD");
    // Cuts off the event names, 13 characters for ad_impression and 6 for ad_max; what is left,
    // the parameters, has to be identical.
    EXPECT_EQ(Analytics::TraceText(events[0]).substr(13), Analytics::TraceText(events[1]).substr(6));
}

// The stored choice goes to the ad service, and every request is
// child-directed and not for sale.
TEST_F(IntergrateMAXTest, PassesTheStoredConsentAndChildDirectedFlags) {
    struct Case {
        ConsentStatus stored;
        bool consent;
    };
    // Unknown is passed on as no consent, the same as Denied; ConsentWasSet shows that a value is
    // handed over even then.
    for (Case c : {Case{ConsentStatus::Unknown, false}, Case{ConsentStatus::Denied, false},
                   Case{ConsentStatus::Granted, true}}) {
        ServicesWorld fresh;
        ConsentService::Of(*fresh.world).SetStatus(c.stored);
        fresh.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
        fresh.Frames(1);
        EXPECT_TRUE(fresh.Ads().ConsentWasSet());
        EXPECT_EQ(fresh.Ads().HasUserConsent(), c.consent) << ConsentStatusName(c.stored);
        EXPECT_TRUE(fresh.Ads().IsAgeRestrictedUser());
        EXPECT_TRUE(fresh.Ads().DoNotSell());
        EXPECT_EQ(fresh.Ads().SdkKey().size(), 86u);
    }
}

TEST_F(IntergrateMAXTest, BannerIsMadeAtTheTopCentreExceptOnTablets) {
    auto* ads = StartAds(w);
    const char* unit = IntergrateMAX::BannerAdUnitId;
    EXPECT_TRUE(w.Ads().BannerExists(unit));
    EXPECT_EQ(w.Ads().BannerExtraParameter(unit, "adaptive_banner"), "false");
    ads->ShowBanner();
    EXPECT_TRUE(w.Ads().BannerVisible(unit));
    // Hiding goes through ShellServices to show that the controller's hook is connected; the
    // height is still 50 while the banner is hidden.
    ShellServices::HideBanner();
    EXPECT_FALSE(w.Ads().BannerVisible(unit));
    EXPECT_FLOAT_EQ(ads->GetHeightBanner(), 50);

    ServicesWorld tablet;
    tablet.ads.tablet = true;
    tablet.Ads().Configure(tablet.ads);
    auto* t = tablet.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    tablet.RunFor(2);
    t->ShowBanner();
    EXPECT_FALSE(tablet.Ads().BannerExists(unit));
    EXPECT_FALSE(tablet.Ads().BannerVisible(unit));
}

// The second controller's object is removed and starts no load, hence one load in total. Once the
// first is destroyed and a frame has run, ShellServices no longer has a controller to call.
TEST_F(IntergrateMAXTest, OneControllerPerRunAndTheHooksGoWithIt) {
    auto* first = w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    w.world->CreateObject("IntergrateMAX (2)")->AddComponent<IntergrateMAX>();
    w.RunFor(2);
    EXPECT_EQ(IntergrateMAX::instance.Get(), first);
    EXPECT_EQ(w.world->Find("IntergrateMAX (2)"), nullptr);
    EXPECT_EQ(w.Ads().Count("load", AdFormat::Interstitial), 1);
    EXPECT_TRUE(ShellServices::HasAdController());
    w.world->Destroy(&first->GetObject());
    w.Frames(1);
    EXPECT_FALSE(ShellServices::HasAdController());
    ShellServices::ShowInterstitial(); // skipped, no crash
}

// The delay is 2 to the power n, held at 64: n = 6 gives 64, and n = 7 gives 64 instead of 128.
TEST_F(IntergrateMAXTest, BackOffDelays) {
    std::vector<float> got;
    for (int n = 1; n <= 8; ++n) got.push_back(IntergrateMAX::RetryDelay(n));
    EXPECT_EQ(got, (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64}));
}
