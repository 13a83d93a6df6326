/*
 * Answers connection checks for the shell and for the return to the foreground. Callers queue in
 * waiting, one check runs at a time, and Report ends it by handing the same result to the whole
 * queue. Reachability is asked first, and the probe routine starts only when a network exists.
 */
#include "services/check_internet.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/services/reachability.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(CheckInternet)

engine::Handle<CheckInternet> CheckInternet::Instance;
std::function<void()> CheckInternet::focusInternet;

void CheckInternet::Describe(engine::TypeBuilder<CheckInternet>& t) {
    t.Field("popupNotInternet", &CheckInternet::popupNotInternet)
        .Field("urlData", &CheckInternet::urlData)
        .Operation("ShowPopup", [](CheckInternet& c) { c.ShowPopup(); })
        .Operation("HidePopup", [](CheckInternet& c) { c.HidePopup(); });
}

void CheckInternet::OnCreate() {
    Instance = this;
    // The hook captures a handle, not this, so a call after the component has gone finds null
    // instead of a dead pointer.
    engine::Handle<CheckInternet> self(this);
    ShellServices::checkConnection = [self](std::function<void(bool)> done) {
        CheckInternet* checker = self.Get();
        if (!checker) {
            if (done) done(true); // the checker went with its scene: nothing to say
            return;
        }
        checker->CheckConnectData([done](Result r) {
            if (done) done(r == Result::OK);
        });
    };
}

void CheckInternet::OnDestroy() {
    // If a newer copy has taken Instance, the older one must leave the hook alone, since it now
    // belongs to the newer.
    if (Instance.Get() == this) {
        Instance.Reset();
        ShellServices::checkConnection = nullptr;
    }
}

void CheckInternet::CheckConnectData(std::function<void(Result)> result) {
    // Queued before the tests below, so a caller who joins a running check and one who fails at
    // once are both answered by Report.
    waiting.push_back(std::move(result));
    if (checking) return; // the running check answers every caller
    if (!engine::Reachability::Get().NetworkReachable()) {
        engine::Log("Error. Check internet connection!");
        ShowPopup();
        Report(Result::Error);
        return;
    }
    checking = true;
    StartRoutine(CheckConnect([this](Result r) { Report(r); }));
}

engine::Routine CheckInternet::CheckConnect(std::function<void(Result)> callback) {
    auto probe = engine::Reachability::Get().Probe(*GetWorld(), urlData);
    co_await engine::WaitFor(probe);
    Result r = probe->ok ? Result::OK : Result::Error;
    if (r == Result::Error) {
        ShowPopup();
        engine::Log("Error. Check internet connection!" + (probe->error.empty() ? "" : " (" + probe->error + ")"));
    }
    if (callback) callback(r);
}

void CheckInternet::Report(Result r) {
    checking = false;
    if (r == Result::Error) ShowPopup();
    // The queue is moved out and checking is already false, so a callback may ask for another
    // check: it joins a fresh list and does not change the one being walked.
    auto callbacks = std::move(waiting);
    waiting.clear();
    for (auto& cb : callbacks)
        if (cb) cb(r);
}

void CheckInternet::ShowPopup() {
    if (popupNotInternet) popupNotInternet->SetActive(true);
}

void CheckInternet::HidePopup() {
    if (popupNotInternet) popupNotInternet->SetActive(false);
}

void CheckInternet::OnApplicationFocus(bool focused) {
    if (!focused) return;
    // focusInternet runs whatever the result; a failed check has shown the popup by then.
    CheckConnectData([](Result) {
        if (focusInternet) focusInternet();
    });
}

void CheckInternet::ApplicationFocusChanged(bool focused) {
    if (CheckInternet* checker = Instance.Get()) checker->OnApplicationFocus(focused);
}
