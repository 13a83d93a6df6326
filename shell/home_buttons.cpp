/*
 * Four exit buttons share one pattern: click() sets a used flag and prepares the exit, and a
 * Leave() coroutine carries it out after a delay. Two of them load a menu scene directly; the
 * other two put the target into Loading::nameLv first and then bring up the overlay. The flag is
 * not cleared again, so a button acts once in the life of its component.
 */
#include "shell/home_buttons.h"

#include "platform/core/scene.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "shell/loading.h"
#include "shell/mode_manager.h"
#include "shell/scene_names.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(HomeLv)
ENGINE_DEFINE_COMPONENT(HomeSelect)
ENGINE_DEFINE_COMPONENT(Btnext)
ENGINE_DEFINE_COMPONENT(ReplayButton)

namespace {
std::string ActiveSceneName(engine::World& world) {
    engine::Scene* s = world.ActiveScene();
    return s ? s->Name() : "";
}
} // namespace

void HomeLv::Describe(engine::TypeBuilder<HomeLv>& t) { t.Operation("click", [](HomeLv& b) { b.click(); }); }

void HomeLv::click() {
    if (used) return; // a second tap would open the list twice
    used = true;
    // Runs at the press, ahead of the 0.2 s wait, so the resets are done before the next scene is
    // asked for.
    ShellServices::RunLoadingResets();
    PlayOwnAudio();
    StartRoutine(Leave());
}

engine::Routine HomeLv::Leave() {
    co_await engine::Wait(0.2f);
    GetWorld()->LoadScene(SceneNames::Select);
    ShellServices::HideBanner();
}

void HomeSelect::Describe(engine::TypeBuilder<HomeSelect>& t) {
    t.Operation("click", [](HomeSelect& b) { b.click(); });
}

void HomeSelect::click() {
    if (used) return;
    used = true;
    PlayOwnAudio();
    StartRoutine(Leave());
}

engine::Routine HomeSelect::Leave() {
    co_await engine::Wait(0.2f);
    GetWorld()->LoadScene(SceneNames::Home);
}

void Btnext::Describe(engine::TypeBuilder<Btnext>& t) {
    t.Field("ten", &Btnext::ten)
        .Field("thanhLoad", &Btnext::thanhLoad)
        .Field("currentBg", &Btnext::currentBg)
        .Operation("click", [](Btnext& b) { b.click(); });
}

void Btnext::click() {
    if (used) return;
    used = true;
    ModeManager* modes = ModeManager::Instance.Get();
    // When a ModeManager exists it picks the next scene from the current one's name, and ten is
    // ignored. The name passed is empty if no scene is active.
    Loading::nameLv = modes ? modes->GetNextMode(ActiveSceneName(*GetWorld())) : ten;
    PlayOwnAudio();
    StartRoutine(Leave());
}

engine::Routine Btnext::Leave() {
    co_await engine::Wait(0.2f);
    if (thanhLoad) thanhLoad->SetActive(true);
    for (auto& bg : currentBg)
        if (bg) bg->SetActive(false);
    // Reads the shared name again after the wait, so a change made to it during those 0.2 s is
    // what gets passed on.
    ShellServices::NextMode(Loading::nameLv);
}

void ReplayButton::Describe(engine::TypeBuilder<ReplayButton>& t) {
    t.Field("loading", &ReplayButton::loading).Operation("OnClick", [](ReplayButton& b) { b.OnClick(); });
}

void ReplayButton::OnClick() {
    if (used) return;
    used = true;
    // The active scene is the mini-game itself (the host hands it over).
    Loading::nameLv = ActiveSceneName(*GetWorld());
    StartRoutine(Leave());
}

engine::Routine ReplayButton::Leave() {
    // The scene to replay was stored at the press, so this 2 s delay does not affect which scene
    // is named. Without an overlay assigned, nothing happens after the wait.
    co_await engine::Wait(2.0f);
    if (Loading* l = loading.Get()) l->GetObject().SetActive(true);
}
