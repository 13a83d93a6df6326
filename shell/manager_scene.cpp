#include "shell/manager_scene.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_builder.h"
#include "shell/back_key.h"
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
        .Operation("Retry", [](ManagerScene& m) { m.Retry(); });
}

void ManagerScene::OnStart() {
    if (!Loading::nameLv.empty()) {
        engine::Log("Load Scene " + Loading::nameLv);
        scene = Loading::nameLv;
    }
    if (failurePanel) failurePanel->SetActive(false);
    StartRoutine(LoadRoutine(false));
}

engine::Routine ManagerScene::LoadRoutine(bool fetchFirst) {
    loading = true;
    engine::World& world = *GetWorld();
    RemoteContent& content = RemoteContent::For(world);
    if (fetchFirst) {
        // Whatever is already on the device finishes at once.
        auto download = content.DownloadDependencies(scene);
        // By reference: g++ 12 destroys a lambda with owning captures twice when it
        // is written inside a co_await expression.
        co_await engine::Until([&download] { return !download || download->IsDone(); });
        if (download) download->Release();
    }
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

void ManagerScene::ShowFailure() {
    failed = true;
    if (loadingCanvas) loadingCanvas->SetActive(true);
    if (failurePanel) failurePanel->SetActive(true);
}

void ManagerScene::Retry() {
    if (!failed || loading) return;
    failed = false;
    if (failurePanel) failurePanel->SetActive(false);
    StartRoutine(LoadRoutine(true));
}

void ManagerScene::OnUpdate() {
    // Without a way out the child would be stuck on the loading canvas.
    if (failed && BackKeyPressed(*GetWorld())) {
        failed = false;
        GetWorld()->LoadScene(SceneNames::Select);
    }
}
