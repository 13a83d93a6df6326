#pragma once
// CheckInternet: tells whether the network can be reached before an activity
// downloads its content, and shows its popup about the missing connection
// when it cannot. The shell asks it through ShellServices::checkConnection,
// which it installs while it lives. It checks again when the app comes back
// to the foreground.
//
// A check without a network at all fails at once, with no request. Otherwise
// it probes urlData (the reachability stand-in's probe address when empty);
// a network error, an error status or no answer within the probe timeout
// all count as Error. Checks asked for while one runs share its answer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

enum class Result { OK = 0, Error = 1 };

class CheckInternet : public engine::Component {
    ENGINE_COMPONENT(CheckInternet, engine::Component)

public:
    static engine::Handle<CheckInternet> Instance;
    // Run after a check made on returning to the foreground, when set.
    // Whoever sets it captures handles, never raw pointers, and clears it.
    static std::function<void()> focusInternet;

    engine::Handle<engine::Object> popupNotInternet;
    std::string urlData;

    void OnCreate() override;
    void OnDestroy() override;

    void CheckConnectData(std::function<void(Result)> result);
    engine::Routine CheckConnect(std::function<void(Result)> callback);
    void ShowPopup();
    void HidePopup();

    // The app regained focus (the app's window or activity calls it).
    void OnApplicationFocus(bool focused);
    static void ApplicationFocusChanged(bool focused);

    bool Checking() const { return checking; }

private:
    void Report(Result r);
    std::vector<std::function<void(Result)>> waiting;
    bool checking = false;
};
