/*
 * Runs the ads of the game through the mediation service and holds the game still under
 * full-screen ones. OnCreate settles which copy lives and installs the shell hooks; OnStart passes
 * the privacy flags and initialises the service, whose answer sets up the three formats. From then
 * on the listeners drive the work: a closed or failed ad leads to the next load, and a busy flag
 * per format keeps the loads from overlapping. Rewarded results travel through one stored
 * callback, which Answer empties before calling it. OnUpdate polls for a full-screen ad, and
 * OnDestroy undoes the hold and the hooks.
 */
#include "services/intergrate_max.h"

#include <cmath>
#include <exception>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics.h"
#include "platform/services/consent_service.h"
#include "platform/services/wall_clock.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(IntergrateMAX)

engine::Handle<IntergrateMAX> IntergrateMAX::instance;

// Dummy values of the right shape for the local mediation stand-in; a
// release build puts the mediation service's own here.
const char* const IntergrateMAX::SdkKey =
    "U8JZpDE0iGXlD6gNCFbaEPFjbD0kH8Oool8DklZD_OCj2ISaJiHkTj0rLGlkoMXGjtEkDnNfribxUdl7dXTPyL";
const char* const IntergrateMAX::InterstitialAdUnitId = "729fae923d5a4fd1";
const char* const IntergrateMAX::RewardedAdUnitId = "2aabfe228f219e9c";
const char* const IntergrateMAX::BannerAdUnitId = "b0eb53f16947ccf2";
const char* const IntergrateMAX::AdPlatform = "LocalMediation";

void IntergrateMAX::Describe(engine::TypeBuilder<IntergrateMAX>& t) {
    t.Field("isDebugMode", &IntergrateMAX::isDebugMode)
        .Operation("ShowInterstitial", [](IntergrateMAX& m) { m.ShowInterstitial(); })
        .Operation("ShowBanner", [](IntergrateMAX& m) { m.ShowBanner(); })
        .Operation("HidenBanner", [](IntergrateMAX& m) { m.HidenBanner(); });
}

// Attempts are held within 1..6 before the power is taken: 0 and 1 give 2 s, 3 gives 8 s, 9 gives
// 64 s.
float IntergrateMAX::RetryDelay(int attempts) { return std::pow(2.0f, float(std::min(6, std::max(1, attempts)))); }

void IntergrateMAX::OnCreate() {
    IntergrateMAX* live = instance.Get();
    // A controller already queued for destruction does not count as live, so a new one made in the
    // same frame takes over instead of removing itself.
    if (live && live != this && !live->GetObject().DestroyQueued()) {
        // One controller per run: a second one would initialise the service
        // again and hear every notification twice.
        engine::Log("Another IntergrateMAX exists; this copy removes itself");
        // Destroy may leave this object running for a while, so the flag keeps OnStart and
        // OnUpdate from touching the service or the clock meanwhile.
        duplicate = true;
        GetWorld()->Destroy(&GetObject());
        return;
    }
    instance = this;
    GetWorld()->KeepAcrossScenes(&GetObject());
    InstallHooks();
}

void IntergrateMAX::InstallHooks() {
    // The hooks are static and could outlast this object, so they are bound weakly; OnDestroy also
    // clears them.
    ShellServices::hideBanner = engine::WeakCall(this, &IntergrateMAX::HidenBanner);
    ShellServices::showInterstitial = engine::WeakCall(this, &IntergrateMAX::ShowInterstitial);
    ShellServices::backOnAd = engine::WeakCall(this, [](IntergrateMAX& m) { return m.BackOnAd(); });
}

bool IntergrateMAX::BackOnAd() {
    auto& ads = engine::AdMediation::Of(*GetWorld());
    if (!ads.ShowingFullscreen()) return false;
    // Before its countdown has run out an ad may not be closed; the key is
    // still the ad's, so nothing under it reacts.
    if (ads.CountdownLeft() <= 0) ads.CloseFullscreen();
    // True even while the countdown runs and the ad stays open: with 3 s left the press is used up
    // but closes nothing.
    return true;
}

void IntergrateMAX::OnUpdate() {
    if (duplicate) return;
    bool showing = engine::AdMediation::Of(*GetWorld()).ShowingFullscreen();
    // Acts only on a change. A second HoldGame(true) would save the already stopped clock as the
    // value to return to, and the game would stay frozen after the ad.
    if (showing != holding) HoldGame(showing);
}

void IntergrateMAX::HoldGame(bool on) {
    engine::World& world = *GetWorld();
    holding = on;
    if (on) {
        // Both values are saved before they are overwritten, so a game that was already paused or
        // muted when the ad opened is still so when it closes.
        heldTimeScale = world.TimeScale();
        heldAudioPaused = engine::AudioSystem::Paused();
        world.SetTimeScale(0);
        engine::AudioSystem::SetPaused(true);
        engine::Log("IntergrateMAX: the game holds still under the ad");
        return;
    }
    world.SetTimeScale(heldTimeScale);
    engine::AudioSystem::SetPaused(heldAudioPaused);
}

void IntergrateMAX::OnDestroy() {
    // Released first, since no later OnUpdate of this object could start the clock and the sounds
    // again.
    if (holding) HoldGame(false);
    // A duplicate leaves here: the handle and the hooks belong to the live controller and must
    // survive its removal.
    if (instance.Get() != this) return;
    instance.Reset();
    ShellServices::hideBanner = nullptr;
    ShellServices::showInterstitial = nullptr;
    ShellServices::backOnAd = nullptr;
}

void IntergrateMAX::OnStart() {
    if (duplicate) return;
    instance = this;
    auto& ads = engine::AdMediation::Of(*GetWorld());
    // The user's own choice, as stored by the consent form; no answer yet
    // means no consent. The app is for children: every request is marked
    // child-directed and not for sale, so ads are never personalised.
    engine::ConsentStatus consent = engine::ConsentService::Of(*GetWorld()).Status();
    // The consent and privacy flags go in before InitializeSdk, so that they already hold when the
    // first ad is requested. Any status other than Granted counts as a refusal.
    ads.SetHasUserConsent(consent == engine::ConsentStatus::Granted);
    ads.SetIsAgeRestrictedUser(true);
    ads.SetDoNotSell(true);
    ads.SetSdkKey(SdkKey);
    ads.InitializeSdk(
        engine::WeakCall(this, [](IntergrateMAX& m) {
            // Must be set before the three calls below, because each of them ends in a load that
            // returns at once while initialised is false.
            m.initialised = true;
            engine::Log("MAX SDK initialised");
            m.InitializeInterstitialAds();
            m.InitializeRewardedAds();
            m.InitializeBannerAds();
        }),
        GoneFlag());
    if (isDebugMode) ads.ShowMediationDebugger();
}

// ---- interstitials ---------------------------------------------------------

void IntergrateMAX::InitializeInterstitialAds() {
    engine::AdListener l;
    l.receiverGone = GoneFlag();
    l.loaded = engine::WeakCall(this, [](IntergrateMAX& m, const std::string&, const engine::AdInfo&) {
        engine::Log("Interstitial loaded");
        // A successful load ends the back-off, so the next failure waits 2 s again however long
        // the last run of failures was.
        m.interstitialRetryAttempt = 0;
        m.interstitialBusy = false;
    });
    l.loadFailed = engine::WeakCall(this, [](IntergrateMAX& m, const std::string&, const engine::AdError& e) {
        // interstitialBusy stays set after a failure, so calls to LoadInterstitial during the wait
        // start no second request; RetryInterstitial clears it.
        m.interstitialRetryAttempt++;
        float wait = RetryDelay(m.interstitialRetryAttempt);
        engine::Log(std::string("Interstitial failed to load with error code: ") + engine::AdErrorCodeName(e.code));
        m.StartRoutine(m.RetryInterstitial(wait));
    });
    // A shown ad is used up, so its closing starts the next load. The busy flag was cleared when
    // that ad loaded, so the request goes through.
    l.hidden = engine::WeakCall(this, [](IntergrateMAX& m, const std::string&, const engine::AdInfo&) {
        engine::Log("Interstitial dismissed");
        m.LoadInterstitial();
    });
    l.displayFailed = engine::WeakCall(this, [](IntergrateMAX& m, const std::string&, const engine::AdError&,
                                                const engine::AdInfo&) { m.LoadInterstitial(); });
    l.revenuePaid = engine::WeakCall(this, &IntergrateMAX::OnAdRevenuePaidEvent);
    // The listener is in place before the first load, so that its result cannot arrive unheard.
    engine::AdMediation::Of(*GetWorld()).SetListener(engine::AdFormat::Interstitial, std::move(l));
    LoadInterstitial();
}

engine::Routine IntergrateMAX::RetryInterstitial(float seconds) {
    co_await engine::Wait(seconds);
    // Cleared just before the call, since LoadInterstitial would otherwise take the finished wait
    // for a load still running and the chain would end here.
    interstitialBusy = false;
    LoadInterstitial();
}

// One chain per format: a request while a load runs or a retry waits is
// already being served, so a long offline session does not pile up chains
// (and the back-off counts real failures only).
void IntergrateMAX::LoadInterstitial() {
    if (!initialised || interstitialBusy) return;
    interstitialBusy = true;
    engine::AdMediation::Of(*GetWorld()).LoadInterstitial(InterstitialAdUnitId);
}

bool IntergrateMAX::CheckReadyInterAds() {
    return initialised && engine::AdMediation::Of(*GetWorld()).IsInterstitialReady(InterstitialAdUnitId);
}

// Compares the stored earliest moment with the wall clock and changes nothing itself;
// ShowInterstitial writes the next moment. With 12:00:45 stored, 12:00:44 and 12:00:45 give false
// and 12:00:46 gives true.
bool IntergrateMAX::CheckTime() {
    engine::PrefsStore& prefs = engine::Prefs();
    double now = engine::WallClock::Now();
    if (!prefs.HasKey(TimeDelayKey)) {
        engine::Log("Check Time: True");
        return true;
    }
    std::string text = prefs.GetString(TimeDelayKey, "");
    double next = 0;
    if (!engine::WallClock::Parse(text, next)) {
        engine::LogWarning("TimeDelayInter '" + text + "' is not a UTC time; an interstitial may show now");
        engine::Log("Check Time: True");
        return true;
    }
    // A freshly written value lies 45 s ahead, within the limit of 46. One that lies 3600 s ahead
    // would block interstitials for an hour, so it is ignored.
    if (next - now > InterstitialSpacing + 1) {
        engine::LogWarning("TimeDelayInter is " + std::to_string(int(next - now)) +
                           " s ahead (the clock went back); an interstitial may show now");
        engine::Log("Check Time: True");
        return true;
    }
    if (now > next) {
        engine::Log("Check Time: True");
        return true;
    }
    engine::Log("Check Time: Fail");
    return false;
}

void IntergrateMAX::ShowInterstitial() {
    // Within the spacing the call ends here, without a load request either.
    if (!CheckTime()) return;
    if (CheckReadyInterAds()) {
        engine::AdMediation::Of(*GetWorld()).ShowInterstitial(InterstitialAdUnitId);
        // The spacing counts from the show, not from the close: an ad that stays open for 30 s
        // leaves about 15 s of waiting afterwards.
        std::string next = engine::WallClock::Format(engine::WallClock::Now() + InterstitialSpacing);
        engine::Prefs().SetString(TimeDelayKey, next);
        engine::Log("Show Inter " + next);
    } else {
        // No time is stored when nothing was shown, so a later call may show as soon as the ad has
        // loaded.
        LoadInterstitial();
    }
}

// ---- rewarded ---------------------------------------------------------------

void IntergrateMAX::InitializeRewardedAds() {
    engine::AdListener l;
    l.receiverGone = GoneFlag();
    l.loaded = engine::WeakCall(this, [](IntergrateMAX& m, const std::string&, const engine::AdInfo&) {
        engine::Log("Rewarded ad loaded");
        m.rewardedRetryAttempt = 0;
        m.rewardedBusy = false;
    });
    l.loadFailed = engine::WeakCall(this, [](IntergrateMAX& m, const std::string&, const engine::AdError& e) {
        // The same back-off as for interstitials, but with its own counter and flag, so trouble
        // with one format does not slow the other.
        m.rewardedRetryAttempt++;
        float wait = RetryDelay(m.rewardedRetryAttempt);
        engine::Log(std::string("Rewarded ad failed to load with error code: ") + engine::AdErrorCodeName(e.code));
        m.StartRoutine(m.RetryRewarded(wait));
    });
    l.rewardReceived = engine::WeakCall(this, [](IntergrateMAX& m, const std::string&, const engine::AdReward&,
                                                 const engine::AdInfo&) {
        engine::Log("Rewarded ad received reward");
        // Answered at the reward, while the ad may still be open; the callback is used up by then,
        // so the later hidden notification has nothing left to drop.
        m.Answer(RewardResults::Rewards);
    });
    l.displayFailed = engine::WeakCall(this, [](IntergrateMAX& m, const std::string&, const engine::AdError& e,
                                                const engine::AdInfo&) {
        engine::Log(std::string("Rewarded ad failed to display with error code: ") + engine::AdErrorCodeName(e.code));
        // The waiting request gets its answer before the next load is asked for. Rewards and
        // NoRewards cannot both reach one request, as Answer empties the callback.
        m.Answer(RewardResults::NoRewards);
        m.LoadRewardedAd();
    });
    l.hidden = engine::WeakCall(this, [](IntergrateMAX& m, const std::string&, const engine::AdInfo&) {
        engine::Log("Rewarded ad dismissed");
        // The request is over; a close without a reward answers nothing.
        m._actionComplete = nullptr;
        m.receiverGone.reset();
        m.LoadRewardedAd();
    });
    l.revenuePaid = engine::WeakCall(this, &IntergrateMAX::OnAdRevenuePaidEvent);
    engine::AdMediation::Of(*GetWorld()).SetListener(engine::AdFormat::Rewarded, std::move(l));
    LoadRewardedAd();
}

engine::Routine IntergrateMAX::RetryRewarded(float seconds) {
    co_await engine::Wait(seconds);
    rewardedBusy = false;
    LoadRewardedAd();
}

void IntergrateMAX::LoadRewardedAd() {
    if (!initialised || rewardedBusy) return;
    rewardedBusy = true;
    engine::AdMediation::Of(*GetWorld()).LoadRewardedAd(RewardedAdUnitId);
}

bool IntergrateMAX::CheckRewardReady() {
    return initialised && engine::AdMediation::Of(*GetWorld()).IsRewardedAdReady(RewardedAdUnitId);
}

// Any pending callback is overwritten without being called. The new one is stored before the show,
// so that a notification arriving during that call already finds it.
void IntergrateMAX::ShowRewardedAd(std::function<void(RewardResults)> actionComplete, const engine::Trackable* receiver) {
    _actionComplete = std::move(actionComplete);
    // Without a receiver the flag stays empty, and Answer then delivers without asking whether
    // anyone is gone.
    receiverGone = receiver ? receiver->GoneFlag() : nullptr;
    if (CheckRewardReady()) {
        engine::AdMediation::Of(*GetWorld()).ShowRewardedAd(RewardedAdUnitId);
    } else {
        Answer(RewardResults::FailLoad);
        LoadRewardedAd();
    }
}

// Delivers a result at most once per request, and only to a receiver that
// still exists.
void IntergrateMAX::Answer(RewardResults result) {
    // Both members are emptied before the callback runs, because it may call ShowRewardedAd
    // itself; clearing them afterwards would wipe out that new request.
    auto done = std::move(_actionComplete);
    auto gone = std::move(receiverGone);
    // A moved-from std::function has an unspecified state, so it is set to empty explicitly;
    // RewardPending reads it.
    _actionComplete = nullptr;
    receiverGone.reset();
    if (!done || (gone && *gone)) return;
    // A throwing callback is logged and goes no further, so the caller still reaches its next
    // step, such as the load after a failed display.
    try {
        done(result);
    } catch (const std::exception& e) {
        engine::LogError(std::string("rewarded callback failed: ") + e.what());
    } catch (...) {
        engine::LogError("rewarded callback failed");
    }
}

// ---- banner -----------------------------------------------------------------

void IntergrateMAX::InitializeBannerAds() {
    engine::AdListener l;
    l.receiverGone = GoneFlag();
    l.loaded = [](const std::string&, const engine::AdInfo&) { engine::Log("Banner ad loaded"); };
    // A failed banner load is only logged; unlike the other two formats, no retry is started here.
    l.loadFailed = [](const std::string&, const engine::AdError& e) {
        engine::Log(std::string("Banner ad failed to load with error code: ") + engine::AdErrorCodeName(e.code));
    };
    l.clicked = [](const std::string&, const engine::AdInfo&) { engine::Log("Banner ad clicked"); };
    l.revenuePaid = engine::WeakCall(this, &IntergrateMAX::OnAdRevenuePaidEvent);
    engine::AdMediation::Of(*GetWorld()).SetListener(engine::AdFormat::Banner, std::move(l));
    LoadBanner();
}

void IntergrateMAX::LoadBanner() {
    auto& ads = engine::AdMediation::Of(*GetWorld());
    // Tablets get no banner at all, and before initialisation the call does nothing.
    if (!initialised || ads.DeviceIsTablet()) return;
    ads.CreateBanner(BannerAdUnitId, engine::BannerPosition::TopCenter);
    ads.SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
    ads.SetBannerBackgroundColor(BannerAdUnitId, engine::Color::Black());
}

void IntergrateMAX::ShowBanner() {
    engine::Log("ShowBanner");
    engine::AdMediation::Of(*GetWorld()).ShowBanner(BannerAdUnitId);
}

void IntergrateMAX::HidenBanner() {
    engine::Log("HidenBanner");
    engine::AdMediation::Of(*GetWorld()).HideBanner(BannerAdUnitId);
}

float IntergrateMAX::GetHeightBanner() {
    float h = engine::AdMediation::Of(*GetWorld()).GetAdaptiveBannerHeight();
    // A height of zero or less counts as unknown and is replaced by 100, so callers always get
    // room to reserve.
    return h > 0 ? h : 100.0f;
}

// ---- revenue ----------------------------------------------------------------

void IntergrateMAX::OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo) {
    // Serves the listeners of all three formats; the format label comes from adInfo, so the
    // reports can be told apart.
    std::vector<engine::AnalyticsParam> params{
        {"ad_platform", std::string(AdPlatform)},
        {"ad_source", adInfo.networkName},
        {"ad_unit_name", adUnitId},
        {"ad_format", std::string(engine::AdFormatLabel(adInfo.format))},
        {"value", adInfo.revenue},
        {"currency", std::string("USD")},
    };
    auto& analytics = engine::Analytics::Of(*GetWorld());
    analytics.LogEvent("ad_impression", params);
    // The same parameters go out under two event names, so a change to the list above affects both
    // reports.
    analytics.LogEvent("ad_max", params);
}
