#pragma once
// FireBaseController: the app's analytics controller, once per run (kept
// across scenes; a second copy removes itself). On its first frame it asks
// the analytics service to check its dependencies; the answer arrives on a
// worker thread, where it only stores the status (an atomic shared with the
// controller, so no data race) and sends the app-open event or logs the
// failure. The activity events are "ClickToMode_", "PlayMode_" and
// "NextMode_" + the scene name; while it lives it serves the shell's hooks
// for them. Calls made before the check answers are passed on as they are.
#include <atomic>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "services/dependency_status.h"

class FireBaseController : public engine::Component {
    ENGINE_COMPONENT(FireBaseController, engine::Component)

public:
    static engine::Handle<FireBaseController> mInstance;
    // The live controller; when none is stored, the first one in the open
    // scenes (may be none).
    static FireBaseController* Instance();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    DependencyStatus dependencyStatus() const { return status->load(); }

    void ClickToMode(const std::string& modeName);
    void PlayMode(const std::string& modeName);
    void NextMode(const std::string& modeName);
    void WinLv(int lv);
    void Lose(int lv);

private:
    void Send(const std::string& name);
    // Shared with the worker thread's continuation, which may outlive nothing
    // but this state.
    std::shared_ptr<std::atomic<DependencyStatus>> status =
        std::make_shared<std::atomic<DependencyStatus>>(DependencyStatus::UnavailableOther);
    bool duplicate = false;
};
