#pragma once
// What the ad stand-in draws in the window: a full-screen placeholder for an
// interstitial or rewarded ad (its countdown and a close button; the close
// tap goes back to the stand-in) and the banner strip at the top centre.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/services/ad_types.h"

namespace engine {

class UiText;

class AdPlaceholder : public Component {
    ENGINE_COMPONENT(AdPlaceholder, Component)

public:
    // The placeholder of a full-screen ad, over everything, kept across scenes.
    static Object* Open(World& world, AdFormat format, const std::string& unit);
    // The banner strip (height in design pixels).
    static Object* OpenBanner(World& world, const std::string& unit, Color background, float height, bool top);

    AdFormat format = AdFormat::Interstitial;
    Handle<UiText> countdown;

    void OnUpdate() override;
};

} // namespace engine
