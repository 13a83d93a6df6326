/*
 * Joins the consent service and the ad mediation of the current world. The form answers through a
 * callback, which first hands the consent status to the ads and then reports to the caller.
 */
#include "services/ads_utility.h"

#include "platform/core/handle.h"
#include "platform/core/world.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/consent_service.h"

bool AdsUtility::IsGDPRRegion() {
    engine::World* world = engine::World::CurrentOrNull();
    return world && engine::ConsentService::Of(*world).IsGdprRegion();
}

void AdsUtility::LoadAndShowCMPFlow(std::function<void(bool, const std::string&)> OnCompleted,
                                    const engine::Trackable* receiver) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
        // Without a world no form can be shown, so the caller hears of an error at once, before
        // this call returns.
        if (OnCompleted) OnCompleted(true, "Unspecified");
        return;
    }
    auto& consent = engine::ConsentService::Of(*world);
    // The callback holds this shared flag instead of the receiver pointer, so it can still ask
    // once the receiver has gone.
    std::shared_ptr<bool> gone = receiver ? receiver->GoneFlag() : nullptr;
    consent.ShowPrivacyOptionsForm(
        [world, done = std::move(OnCompleted), gone](const std::string& error) {
            if (error.empty()) {
                auto& c = engine::ConsentService::Of(*world);
                engine::AdMediation::Of(*world).SetHasUserConsent(c.Status() == engine::ConsentStatus::Granted);
            }
            // Consent was passed on above, so a receiver that has gone misses only its own report.
            if (!done || (gone && *gone)) return;
            if (!error.empty()) done(true, error);
            else done(false, SuccessText);
        });
}
