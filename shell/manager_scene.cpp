/*
 * Drives the host scene from fetch to running mini-game, with a retry loop around it. OnStart
 * settles the scene name and starts LoadRoutine, which fetches, loads and passes the result to
 * SceneLoadCompleted. Success goes on to StartOpenScene; a failure of either step ends in
 * ShowFailure, from where Retry starts LoadRoutine again. The flags failed and loading decide
 * whether Retry is accepted.
 */
#include "shell/manager_scene.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_builder.h"
#include "shell/loading.h"
#include "shell/remote_content.h"
#include "shell/save_ultil.h"
#include "shell/scene_names.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(ManagerScene)

void ManagerScene::Describe(engine::TypeBuilder<ManagerScene>& t) {
    t.Field("scene", &ManagerScene::scene)
        .Field("loadingCanvas", &ManagerScene::loadingCanvas)
        .Field("cameras", &ManagerScene::cameras)
        .Field("SilderWindow", &ManagerScene::SilderWindow)
        .Field("failurePanel", &ManagerScene::failurePanel)
        .Field("progressBar", &ManagerScene::progressBar)
        .Operation("Retry", [](ManagerScene& m) { m.Retry(); });
}

void ManagerScene::OnStart() {
    if (!Loading::nameLv.empty()) {
        engine::Log("Load Scene " + Loading::nameLv);
        // Kept in the member, so a Retry asks for the same mini-game even if nameLv has been
        // written since.
        scene = Loading::nameLv;
    }
    if (failurePanel) failurePanel->SetActive(false);
    StartRoutine(LoadRoutine());
}

engine::Routine ManagerScene::LoadRoutine() {
    // Shuts Retry out while this attempt runs. Both ways out clear it before the failure panel can
    // appear, so a press on the panel is accepted.
    loading = true;
    engine::World& world = *GetWorld();
    RemoteContent& content = RemoteContent::For(world);
    // Whatever is already on the device finishes at once.
    auto download = content.DownloadDependencies(scene);
    while (download && !download->IsDone()) {
        if (progressBar) progressBar->SetFillAmount(download->PercentComplete());
        co_await engine::NextFrame();
    }
    // No handle counts as fetched: the load below is still tried, and its own status then decides.
    // The status is read before the handle is released.
    bool fetched = !download || download->Status() == engine::DownloadStatus::Succeeded;
    if (download) download->Release();
    if (!fetched) {
        loading = false;
        engine::LogWarning("ManagerScene: the content of " + scene + " could not be fetched; offering a retry");
        ShowFailure();
        co_return;
    }
    if (progressBar) progressBar->SetFillAmount(1);
    // Additive keeps the host scene, and with it this component, alive to wait for the result and
    // hide the canvas.
    auto op = content.LoadScene(world, scene, engine::LoadMode::Additive);
    co_await engine::WaitFor(op);
    loading = false;
    SceneLoadCompleted(*op);
}

void ManagerScene::SceneLoadCompleted(const engine::SceneLoadOp& op) {
    if (cameras) cameras->SetActive(true);
    if (op.status == engine::LoadStatus::Succeeded) {
        failed = false;
        StartRoutine(StartOpenScene());
        return;
    }
    engine::LogWarning("ManagerScene: the scene " + scene + " could not be loaded" +
                       (op.error.empty() ? "" : " (" + op.error + ")") + "; offering a retry");
    ShowFailure();
}

engine::Routine ManagerScene::StartOpenScene() {
    co_await engine::Wait(0.2f);
    if (cameras) cameras->SetActive(true);
    if (loadingCanvas) loadingCanvas->SetActive(false);
    // The scene actually loaded, which is nameLv unless that was empty.
    SaveUltil::SetSceneRemoteIsLocalLoad(scene);
    engine::Scene* active = GetWorld()->ActiveScene();
    ShellServices::PlayMode(active ? active->Name() : scene);
}

// Serves a failed fetch and a failed load alike. Setting failed is what lets Retry through.
void ManagerScene::ShowFailure() {
    failed = true;
    if (cameras) cameras->SetActive(true);
    if (loadingCanvas) loadingCanvas->SetActive(true);
    if (failurePanel) failurePanel->SetActive(true);
}

// Clearing failed at once makes a second press do nothing while the new attempt runs.
void ManagerScene::Retry() {
    if (!failed || loading) return;
    failed = false;
    if (failurePanel) failurePanel->SetActive(false);
    StartRoutine(LoadRoutine());
}
