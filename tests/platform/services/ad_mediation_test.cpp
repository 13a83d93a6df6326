/*
 * Runs the ad service through stepped worlds and checks which notifications reach its listener,
 * and in what order. Settings go in through Configure, a listener is set for a format,
 * InitializeSdk is waited for, and then loads and shows are requested. Outcomes arrive as the
 * world is stepped, so a test makes a request, runs frames or seconds past the configured latency,
 * and then reads the words that Heard has gathered. The service is looked up by world, so a test
 * that needs other settings or a fresh start makes a second world.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/service_settings.h"
#include "tests/platform/services/service_test_world.h"

using namespace engine;

namespace {

const std::string kUnit = "0123456789abcdef";

// Records every notification of a format as a word.
struct Heard {
    // Tests clear this between loading and showing, so that an exact comparison covers the show
    // alone.
    std::vector<std::string> words;
    // Written only on loaded and on revenue; the other notifications leave it as it was.
    AdInfo lastInfo;
    // Shared by failed loads and failed displays, so the last word tells which of the two it
    // belongs to.
    AdError lastError;
    // The callbacks hold a pointer to this object, so it must stay at its address for as long as
    // the service may call them.
    AdListener Listener() {
        AdListener l;
        l.loaded = [this](const std::string&, const AdInfo& i) { words.push_back("loaded"); lastInfo = i; };
        l.loadFailed = [this](const std::string&, const AdError& e) { words.push_back("load_failed"); lastError = e; };
        l.displayed = [this](const std::string&, const AdInfo&) { words.push_back("displayed"); };
        l.clicked = [this](const std::string&, const AdInfo&) { words.push_back("clicked"); };
        l.hidden = [this](const std::string&, const AdInfo&) { words.push_back("hidden"); };
        l.displayFailed = [this](const std::string&, const AdError& e, const AdInfo&) {
            words.push_back("display_failed");
            lastError = e;
        };
        l.revenuePaid = [this](const std::string&, const AdInfo& i) { words.push_back("revenue"); lastInfo = i; };
        l.rewardReceived = [this](const std::string&, const AdReward&, const AdInfo&) { words.push_back("reward"); };
        return l;
    }
};

class AdMediationTest : public ::testing::Test {
protected:
    svctest::ServiceWorld w;
    AdSettings settings;
    Heard heard;

    AdMediation& Ads() { return AdMediation::Of(*w.world); }
    // Overwrites both latencies and the show time, so setting those before the call has no effect.
    // Other settings, such as fillRate or placeholders, must be set before it, because Configure
    // is called here.
    void Init(AdFormat format) {
        settings.initLatency = 0;
        settings.loadLatency = 0.5;
        settings.showSeconds = 4;
        Ads().Configure(settings);
        Ads().SetListener(format, heard.Listener());
        bool done = false;
        Ads().InitializeSdk([&] { done = true; });
        ASSERT_TRUE(w.RunUntil([&] { return done; }, 1));
    }
    // Waits 0.6 against the load latency of 0.5 that Init sets. It does not check the outcome, so
    // it also serves loads meant to fail. Any format but Interstitial loads a rewarded ad.
    void LoadAndWait(AdFormat format) {
        if (format == AdFormat::Interstitial) Ads().LoadInterstitial(kUnit);
        else Ads().LoadRewardedAd(kUnit);
        w.RunFor(0.6f);
    }
};

} // namespace

TEST_F(AdMediationTest, InitialisesAfterItsLatencyOrNeverWhenToldSo) {
    // Init would put the latency back to 0, so this test configures the service itself: at 0.4 the
    // callback must still be due, at 0.6 it must have come.
    settings.initLatency = 0.5;
    Ads().Configure(settings);
    bool done = false;
    Ads().SetHasUserConsent(false);
    Ads().InitializeSdk([&] { done = true; });
    w.RunFor(0.4f);
    EXPECT_FALSE(done);
    w.RunFor(0.2f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Ads().IsInitialized());
    EXPECT_TRUE(Ads().ConsentWasSet());

    svctest::ServiceWorld other;
    AdSettings never;
    never.initOk = false;
    AdMediation::Of(*other.world).Configure(never);
    bool called = false;
    // Must exist before InitializeSdk is called, to catch a line logged during the call.
    LogCapture log;
    AdMediation::Of(*other.world).InitializeSdk([&] { called = true; });
    other.RunFor(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("does not answer"));
}

TEST_F(AdMediationTest, LoadsFollowScriptThenFillRate) {
    settings.fillRate = 0;
    Init(AdFormat::Interstitial);
    // One scripted result beats the fill rate of 0 for the first load; the second finds the script
    // used up and gets no fill.
    Ads().ScriptLoads(AdFormat::Interstitial, {true});
    LoadAndWait(AdFormat::Interstitial);
    EXPECT_TRUE(Ads().IsInterstitialReady(kUnit));
    EXPECT_FALSE(Ads().IsInterstitialReady("another-unit"));
    EXPECT_EQ(heard.lastInfo.networkName, "LocalNetwork");
    Ads().ShowInterstitial(kUnit);
    // Runs past the 4 second show, so the first ad is used up and closed before the next load.
    w.RunFor(5);
    LoadAndWait(AdFormat::Interstitial); // fill rate 0 now
    EXPECT_FALSE(Ads().IsInterstitialReady(kUnit));
    EXPECT_EQ(heard.words.back(), "load_failed");
    EXPECT_EQ(heard.lastError.code, AdErrorCode::NoFill);
}

TEST_F(AdMediationTest, NothingLoadsBeforeInitialisationAndOneLoadRunsAtATime) {
    Ads().SetListener(AdFormat::Rewarded, heard.Listener());
    Ads().LoadRewardedAd(kUnit);
    // The refusal is heard once frames have run.
    w.Frames(2);
    ASSERT_EQ(heard.words, (std::vector<std::string>{"load_failed"}));
    EXPECT_EQ(heard.lastError.code, AdErrorCode::NotInitialized);

    heard.words.clear();
    Init(AdFormat::Rewarded);
    Ads().LoadRewardedAd(kUnit);
    Ads().LoadRewardedAd(kUnit);
    w.RunFor(1);
    EXPECT_EQ(heard.words, (std::vector<std::string>{"loaded"}));
}

TEST_F(AdMediationTest, InterstitialShowsCountsDownAndClosesHeadless) {
    Init(AdFormat::Interstitial);
    LoadAndWait(AdFormat::Interstitial);
    svctest::TraceRecorder trace;
    heard.words.clear();
    Ads().ShowInterstitial(kUnit);
    EXPECT_TRUE(Ads().ShowingFullscreen());
    EXPECT_FALSE(Ads().IsInterstitialReady(kUnit)); // an ad shows once
    EXPECT_TRUE(heard.words.empty());                // nothing inside the call
    w.Frames(1);
    EXPECT_EQ(heard.words, (std::vector<std::string>{"displayed", "revenue"}));
    EXPECT_EQ(heard.lastInfo.format, AdFormat::Interstitial);
    // One frame of the countdown has already run, which the tolerance allows for.
    EXPECT_NEAR(Ads().CountdownLeft(), 4, 0.05);
    // Nothing calls CloseFullscreen here: the end of the countdown alone must close the ad.
    w.RunFor(4.1f);
    EXPECT_FALSE(Ads().ShowingFullscreen());
    EXPECT_EQ(heard.words.back(), "hidden");
    EXPECT_EQ(trace.Count("ad: interstitial shown " + kUnit), 1);
    EXPECT_EQ(trace.Count("ad: interstitial closed"), 1);
}

TEST_F(AdMediationTest, ShowWithoutAnAdFailsToDisplay) {
    Init(AdFormat::Interstitial);
    Ads().ShowInterstitial(kUnit);
    w.Frames(1);
    EXPECT_EQ(heard.words, (std::vector<std::string>{"display_failed"}));
    EXPECT_EQ(heard.lastError.code, AdErrorCode::FullscreenAdNotReady);
}

TEST(AdMediation, RewardedEndsAsTheRewardBehaviourSays) {
    struct Case {
        RewardBehaviour behaviour;
        std::vector<std::string> words;
        // Seconds after the show call by which the ad must be gone: just past the full 4 for a
        // reward, 2.1 for an early close, almost at once for a failure.
        float closedBy;
    };
    for (const Case& c : {Case{RewardBehaviour::Reward, {"displayed", "revenue", "reward", "hidden"}, 4.1f},
                          Case{RewardBehaviour::CloseEarly, {"displayed", "revenue", "hidden"}, 2.1f},
                          Case{RewardBehaviour::FailToShow, {"display_failed"}, 0.1f}}) {
        svctest::ServiceWorld sw;
        Heard heard;
        AdSettings s;
        s.reward = c.behaviour;
        s.initLatency = 0;
        s.loadLatency = 0;
        s.showSeconds = 4;
        auto& ads = AdMediation::Of(*sw.world);
        ads.Configure(s);
        ads.SetListener(AdFormat::Rewarded, heard.Listener());
        ads.InitializeSdk([] {});
        sw.Frames(2);
        ads.LoadRewardedAd(kUnit);
        sw.Frames(2);
        heard.words.clear();
        ads.ShowRewardedAd(kUnit);
        sw.RunFor(c.closedBy);
        EXPECT_EQ(heard.words, c.words) << int(c.behaviour);
        EXPECT_FALSE(ads.ShowingFullscreen());
        // Carries the early close past its full 4 second countdown, where a late reward would turn
        // up.
        sw.RunFor(5);
        EXPECT_EQ(heard.words, c.words) << "nothing more comes";
    }
}

// In the window the user closes the ad; closing before the countdown ends
// forfeits the reward.
TEST_F(AdMediationTest, WindowWaitsForTheCloseTapAndAnEarlyCloseGivesNoReward) {
    settings.placeholders = true;
    Init(AdFormat::Rewarded);
    LoadAndWait(AdFormat::Rewarded);
    heard.words.clear();
    Ads().ShowRewardedAd(kUnit);
    w.Frames(1);
    EXPECT_NE(w.world->Find("AdPlaceholder"), nullptr);
    // About 1 of the 4 seconds has passed, so the close below comes too early for the reward.
    w.RunFor(1);
    Ads().CloseFullscreen();
    w.RunFor(5);
    EXPECT_EQ(heard.words, (std::vector<std::string>{"displayed", "revenue", "hidden"}));
    EXPECT_EQ(w.world->Find("AdPlaceholder"), nullptr);

    LoadAndWait(AdFormat::Rewarded);
    heard.words.clear();
    Ads().ShowRewardedAd(kUnit);
    w.RunFor(6);
    EXPECT_TRUE(Ads().ShowingFullscreen()); // waits for the tap
    Ads().CloseFullscreen();
    w.Frames(1);
    // The words are read only after the close, so this fixes that the reward comes before hidden,
    // not the moment it is given.
    EXPECT_EQ(heard.words, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
}

TEST_F(AdMediationTest, ASecondFullscreenAdCannotShowOverTheFirst) {
    Init(AdFormat::Interstitial);
    Ads().SetListener(AdFormat::Rewarded, heard.Listener());
    LoadAndWait(AdFormat::Interstitial);
    LoadAndWait(AdFormat::Rewarded);
    Ads().ShowInterstitial(kUnit);
    Ads().ShowRewardedAd(kUnit);
    w.Frames(1);
    // The first ad's own notifications never write lastError, so this code comes from the refused
    // second show.
    EXPECT_EQ(heard.lastError.code, AdErrorCode::FullscreenAdAlreadyShowing);
}

TEST_F(AdMediationTest, BannerIsCreatedShownAndHiddenButNeverOnATablet) {
    Init(AdFormat::Banner);
    svctest::TraceRecorder trace;
    Ads().CreateBanner(kUnit, BannerPosition::TopCenter);
    Ads().SetBannerExtraParameter(kUnit, "adaptive_banner", "false");
    Ads().ShowBanner(kUnit);
    // No load is asked for: creating the banner is enough to have it loaded after the 0.5 latency.
    w.RunFor(0.6f);
    EXPECT_TRUE(Ads().BannerLoaded(kUnit));
    EXPECT_TRUE(Ads().BannerVisible(kUnit));
    EXPECT_EQ(Ads().BannerExtraParameter(kUnit, "adaptive_banner"), "false");
    EXPECT_EQ(heard.words, (std::vector<std::string>{"loaded", "revenue"}));
    Ads().HideBanner(kUnit);
    EXPECT_FALSE(Ads().BannerVisible(kUnit));
    EXPECT_EQ(trace.Count("ad: banner shown"), 1);
    EXPECT_EQ(trace.Count("ad: banner hidden"), 1);
    EXPECT_FLOAT_EQ(Ads().GetAdaptiveBannerHeight(), 50);

    svctest::ServiceWorld tablet;
    AdSettings t;
    t.tablet = true;
    AdMediation::Of(*tablet.world).Configure(t);
    AdMediation::Of(*tablet.world).CreateBanner(kUnit, BannerPosition::TopCenter);
    AdMediation::Of(*tablet.world).ShowBanner(kUnit);
    // Not existing, rather than merely hidden, shows that the create call itself has no effect on
    // a tablet.
    EXPECT_FALSE(AdMediation::Of(*tablet.world).BannerExists(kUnit));
    EXPECT_FALSE(AdMediation::Of(*tablet.world).BannerVisible(kUnit));
}

TEST_F(AdMediationTest, AListenerWhoseReceiverIsGoneHearsNothing) {
    Init(AdFormat::Interstitial);
    // Set to true after the load is requested but before it finishes, so the flag has to be looked
    // at on delivery. The load still completes, as the last check shows.
    auto gone = std::make_shared<bool>(false);
    AdListener l = heard.Listener();
    l.receiverGone = gone;
    Ads().SetListener(AdFormat::Interstitial, l);
    Ads().LoadInterstitial(kUnit);
    *gone = true;
    w.RunFor(1);
    EXPECT_TRUE(heard.words.empty());
    EXPECT_TRUE(Ads().IsInterstitialReady(kUnit));
}

TEST_F(AdMediationTest, SettingsComeFromTheServiceSettings) {
    // Values arrive as text: "never" turns initOk off, "fail" picks FailToShow and "yes" counts as
    // true.
    ServiceSettings::Configure({{"ads.fill_rate", "0.25"}, {"ads.reward", "fail"}, {"ads.tablet", "yes"},
                                {"ads.load_latency", "2"}, {"ads.init", "never"}, {"ads.show_seconds", "x"}});
    AdSettings s = AdSettings::FromServiceSettings();
    EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
    EXPECT_EQ(s.reward, RewardBehaviour::FailToShow);
    EXPECT_TRUE(s.tablet);
    EXPECT_DOUBLE_EQ(s.loadLatency, 2);
    EXPECT_FALSE(s.initOk);
    EXPECT_DOUBLE_EQ(s.showSeconds, 5); // a bad value keeps the default
}

// The same seed gives the same fills, so scripted runs repeat exactly.
TEST_F(AdMediationTest, FillRateDrawsFromItsOwnSeededGenerator) {
    // Gives one character per load, 1 for a fill and 0 for none, from a fresh world each time so
    // that no state carries over between runs.
    auto fills = [](std::uint64_t seed) {
        svctest::ServiceWorld sw;
        AdSettings s;
        s.fillRate = 0.5;
        s.seed = seed;
        s.initLatency = 0;
        s.loadLatency = 0;
        auto& ads = AdMediation::Of(*sw.world);
        ads.Configure(s);
        ads.InitializeSdk([] {});
        sw.Frames(2);
        std::string out;
        for (int i = 0; i < 16; ++i) {
            ads.LoadInterstitial(kUnit);
            sw.Frames(2);
            out += ads.IsInterstitialReady(kUnit) ? '1' : '0';
            // A filled ad is shown and run past the default 5 seconds, so it is gone before the
            // next load and each character stands for a new load.
            if (ads.IsInterstitialReady(kUnit)) {
                ads.ShowInterstitial(kUnit);
                sw.RunFor(5.2f);
            }
        }
        return out;
    };
    EXPECT_EQ(fills(7), fills(7));
    std::string f = fills(7);
    // Equal strings alone would also pass if every load filled or none did, so both outcomes must
    // occur among the 16.
    EXPECT_NE(f.find('1'), std::string::npos);
    EXPECT_NE(f.find('0'), std::string::npos);
}
