#pragma once
// IntergrateMAX: the app's only contact with the ad mediation service. Made
// once per run by the first scene and kept across scenes (a second copy
// removes its own object). On its first frame it passes the user's stored
// consent choice (never a blanket "given"), marks every request as
// child-directed and not for sale, and initialises the service; once that is
// done it sets up and loads the interstitial, the rewarded video and the
// banner. Each format keeps one ad loaded: reloaded after each show, after a
// display failure, and after load failures with a back-off of
// 2, 4, 8, 16, 32, 64, 64, ... s (one retry chain per format).
//
// Interstitials show at most once every 45 s, across runs: the earliest next
// moment is kept under "TimeDelayInter" as UTC ISO 8601 text. A value that
// does not parse (an older or foreign form) or lies further ahead than one
// spacing allows (a clock that was set back) means "may show now", with a
// log line.
//
// A rewarded request is answered once: Rewards when the reward arrives,
// NoRewards when the ad failed to display, FailLoad at once when none is
// ready; a close without reward answers nothing. A new request replaces a
// pending one, and an answer whose receiver is gone is dropped.
//
// While it lives it serves the shell's hooks (hide the banner, show an
// interstitial).
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/services/ad_types.h"
#include "services/reward_results.h"

class IntergrateMAX : public engine::Component {
    ENGINE_COMPONENT(IntergrateMAX, engine::Component)

public:
    static engine::Handle<IntergrateMAX> instance;

    // Build settings of the mediation service.
    static const char* const SdkKey;               // 86 letters, digits and "_"
    static const char* const InterstitialAdUnitId; // 16 lowercase hex digits each
    static const char* const RewardedAdUnitId;
    static const char* const BannerAdUnitId;
    static const char* const AdPlatform;           // "ad_platform" of the revenue reports
    static constexpr const char* TimeDelayKey = "TimeDelayInter";
    static constexpr double InterstitialSpacing = 45;

    bool isDebugMode = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool eventOnce = false; // held, not read

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // While a full-screen ad shows the game under it holds still: its clock
    // stops and its sounds pause, and both go on as they were when it closes.
    void OnUpdate() override;
    bool HoldingGame() const { return holding; }

    // ---- interstitials
    void ShowInterstitial();
    bool CheckTime();
    // The back key while a full-screen ad shows: closes it once it may be
    // closed; true when an ad was on screen.
    bool BackOnAd();
    bool CheckReadyInterAds();
    void LoadInterstitial();

    // ---- rewarded
    // receiver (optional): the answer is dropped once it is gone.
    void ShowRewardedAd(std::function<void(RewardResults)> actionComplete, const engine::Trackable* receiver = nullptr);
    bool CheckRewardReady();
    void LoadRewardedAd();

    // ---- banner
    void LoadBanner();
    void ShowBanner();
    void HidenBanner();
    float GetHeightBanner();

    void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);

    // The wait before load retry number `attempts` (1, 2, ...): 2^min(6, attempts) s.
    static float RetryDelay(int attempts);
    bool Initialised() const { return initialised; }
    bool RewardPending() const { return bool(_actionComplete); }

private:
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    engine::Routine RetryInterstitial(float seconds);
    engine::Routine RetryRewarded(float seconds);
    void Answer(RewardResults result);
    void InstallHooks();

    std::function<void(RewardResults)> _actionComplete;
    std::shared_ptr<bool> receiverGone;
    bool initialised = false;
    bool interstitialBusy = false; // loading or waiting to retry
    bool rewardedBusy = false;
    bool duplicate = false;
    bool holding = false;
    float heldTimeScale = 1;
    bool heldAudioPaused = false;
    void HoldGame(bool on);
};
