#pragma once
// SettingsManager: the settings panel's controller. The privacy choices
// button reopens the consent form in the regulated region and shows a
// "cannot be changed here" message elsewhere or when the form fails; a form
// that does not answer within 10 s counts as failed, so the busy indicator
// never stays up. The policy and rating buttons open their addresses (after
// the parental gate).
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class SettingsManager : public engine::Component {
    ENGINE_COMPONENT(SettingsManager, engine::Component)

public:
    static constexpr float kMessageSeconds = 3;
    static constexpr float kFormTimeoutSeconds = 10;

    engine::Handle<engine::Object> popup;    // the panel; held
    engine::Handle<engine::Object> loading;  // busy indicator
    engine::Handle<engine::Object> unSuport; // "cannot be changed here"
    std::string policyUrl;
    std::string ratingUrl;

    void ManagerExistingPrivacySettings();
    void PrivacyPolicy();
    void OpenRating();
    void ShowUnSuport();
    void HideMessage();
    // The panel's own open and close buttons.
    void OpenPanel();
    void ClosePanel();

    bool WaitingForForm() const { return formRequest != 0; }

private:
    engine::Routine HideAfter(float seconds);
    engine::Routine FormTimeout(int request);
    void FormDone(int request, bool hasError);
    engine::RoutineId hideRoutine = 0;
    int formRequest = 0;
    int nextRequest = 1;
};
