#pragma once
// AdsUtility: the app's wrapper around the consent-management service.
// After the consent form closes, the user's new choice is passed on to the
// ad service at once (and stored by the consent service for later runs).
#include <functional>
#include <string>

namespace engine {
class Trackable;
}

class AdsUtility {
public:
    AdsUtility() = delete;

    static constexpr const char* SuccessText = "The CMP alert was shown successfull.";

    // The user is in the region under the European data-protection rules.
    static bool IsGDPRRegion();
    // Shows the consent form to an existing user; OnCompleted(hasError,
    // text) once it closes: (true, the error's name) or (false, SuccessText).
    // Nothing is called back once receiver (optional) is gone.
    static void LoadAndShowCMPFlow(std::function<void(bool hasError, const std::string& text)> OnCompleted,
                                   const engine::Trackable* receiver = nullptr);
    static void ShowPolicy() {}
};
