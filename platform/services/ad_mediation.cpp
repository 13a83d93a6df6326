/*
 * Imitates an ad SDK with timed tasks: a load or show updates state, then queues its outcome on
 * the ServiceQueue, and the task calls that format's listener through Notify. Full-screen loads
 * share one slot per format, showing holds the one ad on screen, and banners keeps a record per
 * unit. A full-screen ad passes from Load to Show, then through CountdownOver or CloseFullscreen
 * to EndShowing. Loads start only once InitializeSdk has completed, and a banner must be created
 * before its other calls have an effect. Note writes the steps to history, which Count reads.
 */
#include "platform/services/ad_mediation.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/services/ad_placeholder.h"
#include "platform/services/service_overlay.h"
#include "platform/services/service_settings.h"

namespace engine {

const char* AdFormatLabel(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "BANNER";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can still warn when a new format lacks a case.
    return "?";
}

const char* AdFormatWord(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    }
    return "?";
}

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::Unspecified: return "Unspecified";
    case AdErrorCode::NoFill: return "NoFill";
    case AdErrorCode::NetworkError: return "NetworkError";
    case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
    case AdErrorCode::NoNetwork: return "NoNetwork";
    case AdErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    case AdErrorCode::NotInitialized: return "NotInitialized";
    case AdErrorCode::DisplayFailed: return "DisplayFailed";
    }
    // A code cast from a number that is not listed reads the same as Unspecified.
    return "Unspecified";
}

// The initial values of AdSettings go in as the fallbacks for most keys, so changing a default in
// the struct changes it here too.
AdSettings AdSettings::FromServiceSettings() {
    using S = ServiceSettings;
    AdSettings s;
    s.initOk = S::GetChoice("ads.init", {"ok", "never"}, "ok") == "ok";
    s.initLatency = S::GetDouble("ads.init_latency", s.initLatency, 0, 3600);
    s.fillRate = S::GetDouble("ads.fill_rate", s.fillRate, 0, 1);
    s.loadLatency = S::GetDouble("ads.load_latency", s.loadLatency, 0, 3600);
    std::string reward = S::GetChoice("ads.reward", {"reward", "close", "fail"}, "reward");
    s.reward = reward == "close" ? RewardBehaviour::CloseEarly
               : reward == "fail" ? RewardBehaviour::FailToShow
                                  : RewardBehaviour::Reward;
    s.showSeconds = S::GetDouble("ads.show_seconds", s.showSeconds, 0, 600);
    s.seed = std::uint64_t(S::GetInt("ads.seed", 1, 0, (1LL << 62)));
    s.tablet = S::GetBool("ads.tablet", false);
    s.networkName = S::Get("ads.network", s.networkName);
    s.revenue = S::GetDouble("ads.revenue", s.revenue, 0, 1000);
    s.bannerHeight = float(S::GetDouble("ads.banner_height", s.bannerHeight, 1, 1000));
    // Without an explicit setting, placeholders follow whether the program runs in a window. The
    // flag also decides whether CountdownOver closes an ad by itself.
    s.placeholders = S::GetBool("ads.placeholders", S::Windowed());
    return s;
}

// The settings are read only when the system is first made. Later changes to ServiceSettings do
// not reach an existing instance; Configure replaces its settings instead.
AdMediation& AdMediation::Of(World& world) {
    if (auto* m = world.GetSystem<AdMediation>()) return *m;
    return *world.AddSystem(std::make_unique<AdMediation>(world, AdSettings::FromServiceSettings()));
}

// rng is seeded from the member settings, not from the moved parameter, so settings must stay
// declared before rng in the class.
AdMediation::AdMediation(World& w, AdSettings s)
    : world(w), settings(std::move(s)), rng(settings.seed), queue(ServiceQueue::Of(w)) {}

AdMediation::~AdMediation() = default;

// ---- privacy and start-up -------------------------------------------------

void AdMediation::SetHasUserConsent(bool on) {
    consent = on;
    // Tells an explicit "no" apart from a player who was never asked, since consent is false in
    // both cases.
    consentSet = true;
}
void AdMediation::SetIsAgeRestrictedUser(bool on) { ageRestricted = on; }
void AdMediation::SetDoNotSell(bool on) { doNotSell = on; }
void AdMediation::SetSdkKey(const std::string& key) { sdkKey = key; }

void AdMediation::InitializeSdk(std::function<void()> onInitialized, std::shared_ptr<bool> receiverGone) {
    // A later call hears the same answer as the first (once it has come).
    initWaiters.push_back({std::move(onInitialized), std::move(receiverGone)});
    // Even when the service is up, the answer goes through the queue, so the caller's code after
    // this call runs before its callback does.
    if (initialized) {
        queue.After(0, [this] { AnswerInit(); });
        return;
    }
    // Start-up is already under way, so the waiter just added is answered together with the first
    // one.
    if (initStarted) return;
    initStarted = true;
    if (sdkKey.empty()) LogWarning("ads: initialising without an SDK key");
    Log(std::string("ads: initialising (consent ") + (consent ? "yes" : "no") + ", age restricted " +
        (ageRestricted ? "yes" : "no") + ", do not sell " + (doNotSell ? "yes" : "no") + ")");
    // initStarted stays true on this path and the waiter stays in the list, so this call and later
    // ones get no answer.
    if (!settings.initOk) {
        LogWarning("ads: the mediation service does not answer (ads.init=never)");
        return;
    }
    queue.After(settings.initLatency, [this] {
        initialized = true;
        Log("ads: initialised");
        AnswerInit();
    });
}

// Takes the list out before calling anyone, because a callback may call InitializeSdk again and
// add to initWaiters during the loop. When several calls in one frame each queue an answer, the
// first run serves all the waiters and the others find the list empty. A waiter without a gone
// flag counts as still present.
void AdMediation::AnswerInit() {
    auto waiters = std::move(initWaiters);
    initWaiters.clear();
    for (auto& w : waiters)
        if (w.done && !(w.gone && *w.gone)) w.done();
}

void AdMediation::ShowMediationDebugger() {
    Log("ads: mediation debugger (stand-in: " + settings.networkName + ", fill rate " +
        std::to_string(settings.fillRate) + ")");
    Trace("ad", "debugger");
}

// There is one listener per format: a second call replaces every callback of the first, including
// those left empty.
void AdMediation::SetListener(AdFormat format, AdListener listener) { listeners[format] = std::move(listener); }

// Null means nobody to tell: no listener was set, or its receiver is gone. A listener with no
// receiverGone flag counts as present.
const AdListener* AdMediation::ListenerFor(AdFormat format) const {
    auto it = listeners.find(format);
    if (it == listeners.end()) return nullptr;
    if (it->second.receiverGone && *it->second.receiverGone) return nullptr;
    return &it->second;
}

// The listener is looked up at delivery, not when the task was queued, so one set in between hears
// the outcome. fn must check the callback it calls, as any of them may be empty.
template <class Fn>
void AdMediation::Notify(AdFormat format, Fn fn) {
    if (const AdListener* l = ListenerFor(format)) {
        AdListener copy = *l; // a callback may replace the listener
        fn(copy);
    }
}

void AdMediation::Note(const std::string& what, AdFormat format, const std::string& unit) {
    history.push_back({queue.Now(), what, format, unit});
}

// Counts over all ad units of the format; a caller who needs one unit must go through History.
int AdMediation::Count(const std::string& what, AdFormat format) const {
    return int(std::count_if(history.begin(), history.end(),
                             [&](const Record& r) { return r.what == what && r.format == format; }));
}

// Uses the settings of the moment, so an info built before Configure keeps the old network name
// and revenue. placement stays empty.
AdInfo AdMediation::InfoFor(AdFormat format, const std::string& unit) const {
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.format = format;
    info.networkName = settings.networkName;
    info.revenue = settings.revenue;
    return info;
}

// Replaces what is left of an earlier script rather than adding to it.
void AdMediation::ScriptLoads(AdFormat format, std::vector<bool> outcomes) { scripted[format] = std::move(outcomes); }

// Each call uses up one scripted outcome. After ScriptLoads with {false, true}, the first load
// fails, the second succeeds and the third goes by the fill rate. Banner loads draw on their own
// format's script in the same way.
bool AdMediation::NextLoadSucceeds(AdFormat format) {
    auto& script = scripted[format];
    if (!script.empty()) {
        bool ok = script.front();
        script.erase(script.begin());
        return ok;
    }
    // The two extremes are settled without a draw, so they leave the random sequence where it was.
    // In between, a draw of 0.3 succeeds at a fill rate of 0.5 and fails at 0.2.
    if (settings.fillRate >= 1) return true;
    if (settings.fillRate <= 0) return false;
    return rng.Value() < float(settings.fillRate);
}

// ---- interstitial and rewarded --------------------------------------------

void AdMediation::Load(AdFormat format, const std::string& unit) {
    FullscreenState& st = fullscreen[format];
    Note("load", format, unit);
    // An early load leaves the slot and the script untouched, so the same request can be made
    // again after start-up.
    if (!initialized) {
        Log(std::string("ads: ") + AdFormatWord(format) + " load before initialisation");
        queue.After(0, [this, format, unit] {
            Note("load_failed", format, unit);
            Notify(format, [&](const AdListener& l) {
                if (l.loadFailed) l.loadFailed(unit, {AdErrorCode::NotInitialized, "the SDK is not initialised"});
            });
        });
        return;
    }
    // The slot is per format, so a request for a different unit is also dropped while a load runs.
    // The listener hears only the outcome of the running load.
    if (st.loading) {
        Log(std::string("ads: ") + AdFormatWord(format) + " load already in progress");
        return;
    }
    if (st.ready && st.unit == unit) {
        Log(std::string("ads: ") + AdFormatWord(format) + " already loaded");
        return;
    }
    st.loading = true;
    st.unit = unit;
    // The outcome is fixed at the request, not when the latency ends, so scripted results go to
    // loads in the order they were asked for.
    bool ok = NextLoadSucceeds(format);
    queue.After(settings.loadLatency, [this, format, unit, ok] {
        FullscreenState& s = fullscreen[format];
        s.loading = false;
        if (ok) {
            s.ready = true;
            Note("loaded", format, unit);
            AdInfo info = InfoFor(format, unit);
            Notify(format, [&](const AdListener& l) {
                if (l.loaded) l.loaded(unit, info);
            });
        } else {
            s.ready = false;
            Note("load_failed", format, unit);
            Notify(format, [&](const AdListener& l) {
                if (l.loadFailed) l.loadFailed(unit, {AdErrorCode::NoFill, "no fill"});
            });
        }
    });
}

// Ready holds only for the unit the slot was loaded with; another unit of the same format reads as
// not ready.
bool AdMediation::IsReady(AdFormat format, const std::string& unit) const {
    auto it = fullscreen.find(format);
    return it != fullscreen.end() && it->second.ready && it->second.unit == unit;
}

void AdMediation::Show(AdFormat format, const std::string& unit) {
    AdInfo info = InfoFor(format, unit);
    // The queued task copies the unit and info because the caller's references may be gone by
    // then. Keeping why as a bare pointer works because the reasons passed in are string literals.
    auto fail = [&](AdErrorCode code, const char* why) {
        Note("display_failed", format, unit);
        Log(std::string("ads: ") + AdFormatWord(format) + " cannot show: " + why);
        queue.After(0, [this, format, unit, info, code, why] {
            Notify(format, [&](const AdListener& l) {
                if (l.displayFailed) l.displayFailed(unit, {code, why}, info);
            });
        });
    };
    Note("show", format, unit);
    // Both checks come before ready is cleared, so a show refused because another ad is up leaves
    // the loaded ad available for a later try.
    if (showing.active) return fail(AdErrorCode::FullscreenAdAlreadyShowing, "another ad is on screen");
    if (!IsReady(format, unit)) return fail(AdErrorCode::FullscreenAdNotReady, "no ad is loaded");
    fullscreen[format].ready = false; // an ad shows once
    // The loaded ad is already used up here, so another attempt needs a new load.
    if (format == AdFormat::Rewarded && settings.reward == RewardBehaviour::FailToShow) {
        Trace("ad", std::string(AdFormatWord(format)) + " failed to show " + unit);
        return fail(AdErrorCode::DisplayFailed, "the ad failed to display (ads.reward=fail)");
    }

    showing = {};
    showing.active = true;
    showing.format = format;
    showing.unit = unit;
    bool closesEarly = format == AdFormat::Rewarded && settings.reward == RewardBehaviour::CloseEarly;
    // With the default 5 seconds, an early close comes after 2.5.
    double countdown = closesEarly ? settings.showSeconds / 2 : settings.showSeconds;
    showing.countdownEnd = queue.Now() + countdown;
    Trace("ad", std::string(AdFormatWord(format)) + " shown " + unit);
    // Must follow the lines that set active and countdownEnd: Open fills in its countdown text at
    // once by asking CountdownLeft, which would answer 0 before then.
    if (settings.placeholders) showing.view = AdPlaceholder::Open(world, format, unit);
    queue.After(0, [this, format, unit, info] {
        // The ad may have been closed before this task runs; then neither displayed nor revenue is
        // reported for it.
        if (!showing.active || showing.unit != unit) return;
        Note("displayed", format, unit);
        Notify(format, [&](const AdListener& l) {
            if (l.displayed) l.displayed(unit, info);
        });
        Note("revenue", format, unit);
        Notify(format, [&](const AdListener& l) {
            if (l.revenuePaid) l.revenuePaid(unit, info);
        });
    });
    // The id is kept so that CloseFullscreen can cancel the task; left running, it could end the
    // countdown of a later ad.
    showing.countdownTask = queue.After(countdown, [this] { CountdownOver(); });
}

// A 5 second ad shown at 12 ends at 17, so at 14.5 this gives 2.5. The lower limit of 0 covers the
// moment when the end has passed but CountdownOver has not run yet.
double AdMediation::CountdownLeft() const {
    if (!showing.active || showing.countdownDone) return 0;
    return std::max(0.0, showing.countdownEnd - queue.Now());
}

void AdMediation::CountdownOver() {
    if (!showing.active) return;
    showing.countdownDone = true;
    // The task has run, so its id is cleared and a later CloseFullscreen does not try to cancel
    // it.
    showing.countdownTask = 0;
    AdFormat format = showing.format;
    std::string unit = showing.unit;
    bool closesEarly = format == AdFormat::Rewarded && settings.reward == RewardBehaviour::CloseEarly;
    // This is the only place a reward is given, so a rewarded ad closed before its countdown ends,
    // by the user or by CloseEarly, earns none.
    if (format == AdFormat::Rewarded && !closesEarly) {
        showing.rewarded = true;
        Note("reward", format, unit);
        Trace("ad", "rewarded reward " + unit);
        AdInfo info = InfoFor(format, unit);
        Notify(format, [&](const AdListener& l) {
            if (l.rewardReceived) l.rewardReceived(unit, AdReward{}, info);
        });
    }
    // Headless nobody taps the close button; an early close is the user's
    // choice in both modes.
    if (!settings.placeholders || closesEarly) EndShowing();
}

// Serves the close button and tests alike. Cancelling the countdown keeps CountdownOver, and with
// it the reward, from running after an early close.
void AdMediation::CloseFullscreen() {
    if (!showing.active) return;
    if (showing.countdownTask) queue.Cancel(showing.countdownTask);
    EndShowing();
}

void AdMediation::ClickFullscreen() {
    if (!showing.active) return;
    Note("clicked", showing.format, showing.unit);
    // The info and unit are copied first because a listener may close the ad from its callback,
    // which resets showing.
    AdInfo info = InfoFor(showing.format, showing.unit);
    std::string unit = showing.unit;
    Notify(showing.format, [&](const AdListener& l) {
        if (l.clicked) l.clicked(unit, info);
    });
}

// Format and unit are copied before showing is reset, as the records and the notification still
// need them. The reset comes before hidden is delivered, so a listener can show the next ad from
// that callback without being refused as already showing.
void AdMediation::EndShowing() {
    AdFormat format = showing.format;
    std::string unit = showing.unit;
    overlay::Close(showing.view.Get());
    showing = {};
    Note("hidden", format, unit);
    Trace("ad", std::string(AdFormatWord(format)) + " closed " + unit);
    AdInfo info = InfoFor(format, unit);
    queue.After(0, [this, format, unit, info] {
        Notify(format, [&](const AdListener& l) {
            if (l.hidden) l.hidden(unit, info);
        });
    });
}

// ---- banner --------------------------------------------------------------

void AdMediation::CreateBanner(const std::string& unit, BannerPosition position) {
    if (settings.tablet) {
        Log("ads: no banner on a tablet");
        return;
    }
    // Creating the same unit again reuses its record: the position is updated, while visibility,
    // colour and extra parameters stay.
    BannerState& b = banners[unit];
    b.position = position;
    Note("banner_create", AdFormat::Banner, unit);
    if (!initialized) {
        LogWarning("ads: banner created before initialisation");
        return;
    }
    bool ok = NextLoadSucceeds(AdFormat::Banner);
    queue.After(settings.loadLatency, [this, unit, ok] {
        auto it = banners.find(unit);
        if (it == banners.end()) return;
        it->second.loaded = ok;
        Note(ok ? "loaded" : "load_failed", AdFormat::Banner, unit);
        AdInfo info = InfoFor(AdFormat::Banner, unit);
        Notify(AdFormat::Banner, [&](const AdListener& l) {
            if (ok && l.loaded) l.loaded(unit, info);
            if (!ok && l.loadFailed) l.loadFailed(unit, {AdErrorCode::NoFill, "no fill"});
        });
        // ShowBanner came before the load finished, so the banner appears now and its impression
        // is counted here rather than there.
        if (ok && it->second.visible) {
            Trace("ad", "banner shown " + unit);
            UpdateBannerView(unit);
            Note("revenue", AdFormat::Banner, unit);
            Notify(AdFormat::Banner, [&](const AdListener& l) {
                if (l.revenuePaid) l.revenuePaid(unit, info);
            });
        }
    });
}

void AdMediation::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
    if (auto it = banners.find(unit); it != banners.end()) it->second.extras[key] = value;
}

// Has no effect before CreateBanner. The colour is read when the strip opens, so a strip already
// on screen keeps its old one.
void AdMediation::SetBannerBackgroundColor(const std::string& unit, Color color) {
    if (auto it = banners.find(unit); it != banners.end()) it->second.background = color;
}

// An unknown banner and a key that was never set both give an empty string.
std::string AdMediation::BannerExtraParameter(const std::string& unit, const std::string& key) const {
    auto it = banners.find(unit);
    if (it == banners.end()) return "";
    auto e = it->second.extras.find(key);
    return e == it->second.extras.end() ? "" : e->second;
}

bool AdMediation::BannerVisible(const std::string& unit) const {
    auto it = banners.find(unit);
    return it != banners.end() && it->second.visible;
}

bool AdMediation::BannerLoaded(const std::string& unit) const {
    auto it = banners.find(unit);
    return it != banners.end() && it->second.loaded;
}

void AdMediation::ShowBanner(const std::string& unit) {
    auto it = banners.find(unit);
    if (it == banners.end()) return; // never created (a tablet): nothing to show
    bool wasVisible = it->second.visible;
    it->second.visible = true;
    // Repeated calls on a visible banner record nothing and earn nothing. Hiding a loaded banner
    // and showing it again counts as a new impression.
    if (wasVisible) return;
    Note("banner_show", AdFormat::Banner, unit);
    if (!it->second.loaded) return; // it appears once loaded
    Trace("ad", "banner shown " + unit);
    UpdateBannerView(unit);
    Note("revenue", AdFormat::Banner, unit);
    AdInfo info = InfoFor(AdFormat::Banner, unit);
    queue.After(0, [this, unit, info] {
        Notify(AdFormat::Banner, [&](const AdListener& l) {
            if (l.revenuePaid) l.revenuePaid(unit, info);
        });
    });
}

void AdMediation::HideBanner(const std::string& unit) {
    auto it = banners.find(unit);
    if (it == banners.end() || !it->second.visible) return;
    it->second.visible = false;
    Note("banner_hide", AdFormat::Banner, unit);
    // Traced only for a loaded banner, since one still waiting for its load was never traced as
    // shown.
    if (it->second.loaded) Trace("ad", "banner hidden " + unit);
    UpdateBannerView(unit);
}

// Brings the strip in line with the banner's state, and does nothing if it already matches, so it
// can be called after any change. With the default height of 50 dp, the strip opens 75 design
// pixels high.
void AdMediation::UpdateBannerView(const std::string& unit) {
    auto it = banners.find(unit);
    if (it == banners.end()) return;
    BannerState& b = it->second;
    bool want = settings.placeholders && b.visible && b.loaded;
    if (want && !b.view) {
        // dp to design pixels: the design canvas is about 1.5 times a phone's dp width.
        b.view = AdPlaceholder::OpenBanner(world, unit, b.background, b.loaded ? settings.bannerHeight * 1.5f : 75.0f,
                                           b.position == BannerPosition::TopCenter);
    } else if (!want && b.view) {
        overlay::Close(b.view.Get());
        // Clearing the handle lets the next ShowBanner open a fresh strip.
        b.view.Reset();
    }
}

// Nothing to do per phase: the timed work runs as ServiceQueue tasks.
void AdMediation::Run(Phase, World&) {}

} // namespace engine
