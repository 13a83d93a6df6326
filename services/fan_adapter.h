#pragma once
// FanAdapter: the placeholder adapter of a second ad network. It keeps the
// first copy for the run (later copies remove themselves) and does nothing:
// loads and shows are empty, and a rewarded show keeps the callback without
// ever calling it.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "services/reward_results.h"

class FanAdapter : public engine::Component {
    ENGINE_COMPONENT(FanAdapter, engine::Component)

public:
    static engine::Handle<FanAdapter> instance;
    // Placement identifiers of the network (build settings).
    static const char* const InterstitialPlacementId;
    static const char* const BannerPlacementId;
    static const char* const RewardedPlacementId;

    bool isLoaded = false;

    void OnCreate() override;
    void OnDestroy() override;

    void LoadInterstitial() {}
    void ShowInterstitial() {}
    void LoadBanner() {}
    void ShowBanner() {}
    void HideBanner() {}
    void LoadRewardedVideo() {}
    void ShowRewardedVideo(std::function<void(RewardResults)> callback) { _callback = std::move(callback); }
    bool HasPendingCallback() const { return bool(_callback); }

private:
    std::function<void(RewardResults)> _callback;
};
