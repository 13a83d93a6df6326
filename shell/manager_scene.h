#pragma once
// ManagerScene: the controller of the host scene "SceneRemote". It loads the
// mini-game named by Loading::nameLv (or its own `scene` when that is empty)
// on top of itself from remote content, fetching first what the device does
// not hold yet (a next button leads here without the download popup), with
// the fetch's progress on `progressBar`; the mini-game becomes the active
// scene. 0.2 s after a successful load it hides the loading canvas, records
// the scene as present on the device and reports the play event.
//
// A load that fails shows `failurePanel`, a friendly retry for the child
// (a retry button wired to Retry and a home button), with no error text; the
// back key then does what that home button does. Nothing is recorded or
// reported.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"
#include "platform/render/ui_image.h"

class ManagerScene : public engine::Component {
    ENGINE_COMPONENT(ManagerScene, engine::Component)

public:
    std::string scene;                            // loaded when nameLv is empty
    engine::Handle<engine::Object> loadingCanvas; // hidden once the mini-game is in
    engine::Handle<engine::Object> cameras;       // the host camera's object
    engine::Handle<engine::Object> SilderWindow;  // held for the scene, not driven here
    engine::Handle<engine::Object> failurePanel;  // shown when the mini-game cannot be loaded
    engine::Handle<engine::UiImage> progressBar;  // filled as the fetch runs (may be none)

    void OnStart() override;

    void SceneLoadCompleted(const engine::SceneLoadOp& op);
    engine::Routine StartOpenScene();
    // Fetches what the scene still needs, then loads it again.
    void Retry();

    bool Failed() const { return failed; }

private:
    engine::Routine LoadRoutine();
    void ShowFailure();

    bool failed = false;
    bool loading = false;
};
