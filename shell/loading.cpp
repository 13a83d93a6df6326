/*
 * Runs the overlay's timed sequence and decides how a wanted scene is opened. OnStart prepares the
 * screen and starts Load, whose waits add up as 0.1 + 1.0 + 2.0 + 0.5 s before nameLv goes to
 * OpenScene. Showing is static, so it answers without an overlay being present.
 */
#include "shell/loading.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "shell/loading_remote.h"
#include "shell/manager_scene.h"
#include "shell/scene_names.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(Loading)

std::string Loading::nameLv = SceneNames::DefaultLevel;

void Loading::Describe(engine::TypeBuilder<Loading>& t) {
    t.Field("thanhLoad", &Loading::thanhLoad).Field("nut", &Loading::nut);
}

void Loading::OnStart() {
    ShellServices::RunLoadingResets();
    nut = GetWorld()->FindWithTag("cacnut");
    ShellServices::HideBanner();
    StartRoutine(Load());
}

engine::Routine Loading::Load() {
    co_await engine::Wait(0.1f);
    if (nut) nut->SetActive(false);
    co_await engine::Wait(1.0f);
    if (thanhLoad) {
        // The bar's animation is whatever the scene put on it, disabled
        // until now; enabling it starts the run.
        thanhLoad->SetActive(true);
        for (auto& c : thanhLoad->Components()) c->SetEnabled(true);
    }
    co_await engine::Wait(2.0f);
    ShellServices::ShowInterstitial();
    co_await engine::Wait(0.5f);
    OpenScene(*GetWorld(), nameLv);
}

// The host is not told the name: ManagerScene reads Loading::nameLv itself, so a caller passing a
// mini-game must have written it there too.
void Loading::OpenScene(engine::World& world, const std::string& name) {
    if (SceneNames::IsMenu(name)) world.LoadScene(name);
    else world.LoadScene(SceneNames::Host);
}

bool Loading::Showing(engine::World& world) {
    if (world.FindObjectOfType<Loading>() || world.FindObjectOfType<LoadingRemote>()) return true;
    // A failed host keeps its canvas up behind the failure panel, so Failed() is tested to keep
    // that state from counting as loading.
    for (ManagerScene* host : world.FindObjectsOfType<ManagerScene>())
        if (!host->Failed() && host->loadingCanvas && host->loadingCanvas->ActiveInHierarchy()) return true;
    return false;
}
