#pragma once
// What the ad mediation service reports: the ad behind a notification, the
// error of a failed load or show, a reward, and the notifications of one ad
// format as plain callbacks.
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

// The mediation service's own labels: "BANNER", "INTER", "REWARDED".
const char* AdFormatLabel(AdFormat format);
// Lower-case words for logs and the trace: "banner", "interstitial", "rewarded".
const char* AdFormatWord(AdFormat format);

enum class AdErrorCode {
    Unspecified = -1,
    NoFill = 204,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    NotInitialized = -5000,
    DisplayFailed = -4205,
};

const char* AdErrorCodeName(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

struct AdInfo {
    std::string adUnitIdentifier;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    std::string placement;
    double revenue = 0; // USD, for one impression
};

struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The notifications of one format; empty callbacks are skipped. A listener
// whose receiverGone reads true hears nothing more (engine rule 1).
struct AdListener {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const AdError&)> loadFailed;
    std::function<void(const std::string& unit, const AdInfo&)> displayed;
    std::function<void(const std::string& unit, const AdInfo&)> clicked;
    std::function<void(const std::string& unit, const AdInfo&)> hidden;
    std::function<void(const std::string& unit, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
    std::function<void(const std::string& unit, const AdReward&, const AdInfo&)> rewardReceived;
    std::shared_ptr<bool> receiverGone;
};

} // namespace engine
