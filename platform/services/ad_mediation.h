#pragma once
// The ad mediation stand-in: the one outside service that serves banner,
// interstitial and rewarded ads, behaving as a mediation SDK does. It is
// initialised once with a key and the privacy flags, loads one ad per format
// on request (a load succeeds by the fill rate after the load latency, or
// fails with "no fill"), shows full-screen ads with a countdown, and reports
// loaded, load failed, displayed, clicked, hidden, display failed, revenue
// paid and reward received to each format's listener. Every notification
// arrives on the main thread at a frame's input phase, never inside the call
// that caused it.
//
// In the window a full-screen ad is a placeholder over the game with a
// countdown and a close button, and the banner a strip at the top centre;
// headless runs record them (History, the "ad" trace) and close ads by
// themselves when the countdown ends. A rewarded show ends as the reward
// behaviour says: the reward when the countdown ends, a close at half the
// countdown without reward, or a failure to show. Closing a rewarded ad
// before its countdown ends gives no reward.
//
// One per world (Of); tests script it through Configure, ScriptLoads and
// CloseFullscreen.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/services/ad_types.h"
#include "platform/services/service_queue.h"

namespace engine {

enum class RewardBehaviour { Reward, CloseEarly, FailToShow };

struct AdSettings {
    bool initOk = true;       // false: initialisation never completes
    double initLatency = 0.5; // seconds
    double fillRate = 1;      // 0..1
    double loadLatency = 1;   // seconds
    RewardBehaviour reward = RewardBehaviour::Reward;
    double showSeconds = 5;   // countdown of a full-screen ad
    std::uint64_t seed = 1;
    bool tablet = false;
    std::string networkName = "LocalNetwork";
    double revenue = 0.0015;  // USD per impression
    float bannerHeight = 50;  // dp
    bool placeholders = false; // draw ads in the window

    // From ServiceSettings ("ads.*", see service_settings.h).
    static AdSettings FromServiceSettings();
};

class AdMediation : public System {
public:
    // The world's stand-in, made on first use from ServiceSettings.
    static AdMediation& Of(World& world);
    AdMediation(World& world, AdSettings settings);
    ~AdMediation() override;

    void Configure(const AdSettings& s) { settings = s; rng.Seed(s.seed); }
    const AdSettings& Settings() const { return settings; }

    // ---- privacy (passed on to the networks; set before initialising)
    void SetHasUserConsent(bool on);
    void SetIsAgeRestrictedUser(bool on);
    void SetDoNotSell(bool on);
    bool HasUserConsent() const { return consent; }
    bool ConsentWasSet() const { return consentSet; }
    bool IsAgeRestrictedUser() const { return ageRestricted; }
    bool DoNotSell() const { return doNotSell; }

    // ---- start-up
    void SetSdkKey(const std::string& key);
    const std::string& SdkKey() const { return sdkKey; }
    // Calls onInitialized once, after the init latency (never when the
    // service is set to fail); a later call is answered too, at once when
    // the service is up already.
    void InitializeSdk(std::function<void()> onInitialized, std::shared_ptr<bool> receiverGone = {});
    bool IsInitialized() const { return initialized; }
    void ShowMediationDebugger();
    bool DeviceIsTablet() const { return settings.tablet; }

    void SetListener(AdFormat format, AdListener listener);

    // ---- full-screen formats
    void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdFormat::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit) { Show(AdFormat::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) const { return IsReady(AdFormat::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit) { Show(AdFormat::Rewarded, unit); }

    // ---- banner
    void CreateBanner(const std::string& unit, BannerPosition position);
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
    void SetBannerBackgroundColor(const std::string& unit, Color color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    bool BannerExists(const std::string& unit) const { return banners.count(unit) != 0; }
    bool BannerVisible(const std::string& unit) const;
    bool BannerLoaded(const std::string& unit) const;
    std::string BannerExtraParameter(const std::string& unit, const std::string& key) const;
    // The adaptive banner height in dp, or -1 before initialisation.
    float GetAdaptiveBannerHeight() const { return initialized ? settings.bannerHeight : -1.0f; }

    // ---- the ad on screen
    bool ShowingFullscreen() const { return showing.active; }
    AdFormat ShowingFormat() const { return showing.format; }
    // Seconds of countdown left (0 once it has run out, or when nothing shows).
    double CountdownLeft() const;
    // The user's close tap.
    void CloseFullscreen();
    // The user's tap on the ad itself.
    void ClickFullscreen();

    // ---- scripting (tests)
    // The next loads of a format end as listed (true: loaded), before the fill rate is asked.
    void ScriptLoads(AdFormat format, std::vector<bool> outcomes);
    void SetRewardBehaviour(RewardBehaviour b) { settings.reward = b; }

    struct Record {
        double at;        // the world's unscaled time
        std::string what; // load, loaded, load_failed, show, displayed, display_failed, revenue,
                          // reward, clicked, hidden, banner_create, banner_show, banner_hide
        AdFormat format;
        std::string unit;
    };
    const std::vector<Record>& History() const { return history; }
    int Count(const std::string& what, AdFormat format) const;

    void Run(Phase phase, World& world) override;

private:
    struct FullscreenState {
        bool loading = false;
        bool ready = false;
        std::string unit;
    };
    struct BannerState {
        BannerPosition position = BannerPosition::TopCenter;
        bool loaded = false;
        bool visible = false;
        Color background = Color::Black();
        std::map<std::string, std::string> extras;
        Handle<Object> view;
    };
    struct Showing {
        bool active = false;
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        double countdownEnd = 0;
        bool countdownDone = false;
        bool rewarded = false;
        ServiceQueue::TaskId countdownTask = 0;
        Handle<Object> view;
    };

    void Load(AdFormat format, const std::string& unit);
    bool IsReady(AdFormat format, const std::string& unit) const;
    void Show(AdFormat format, const std::string& unit);
    bool NextLoadSucceeds(AdFormat format);
    AdInfo InfoFor(AdFormat format, const std::string& unit) const;
    void Note(const std::string& what, AdFormat format, const std::string& unit);
    const AdListener* ListenerFor(AdFormat format) const;
    template <class Fn> void Notify(AdFormat format, Fn fn);
    void CountdownOver();
    void AnswerInit();
    void EndShowing();
    void UpdateBannerView(const std::string& unit);

    World& world;
    AdSettings settings;
    Random rng;
    ServiceQueue& queue;
    bool consent = false, consentSet = false, ageRestricted = false, doNotSell = false;
    std::string sdkKey;
    bool initStarted = false, initialized = false;
    struct InitWaiter {
        std::function<void()> done;
        std::shared_ptr<bool> gone;
    };
    std::vector<InitWaiter> initWaiters;
    std::map<AdFormat, AdListener> listeners;
    std::map<AdFormat, FullscreenState> fullscreen;
    std::map<AdFormat, std::vector<bool>> scripted;
    std::map<std::string, BannerState> banners;
    Showing showing;
    std::vector<Record> history;
};

} // namespace engine
