/*
 * Downloads the labelled content behind a popup and reports through two events. Show() starts
 * Fetch(), which checks the size, then the connection, then downloads, raising propressEvent on
 * the way and completedEvent at the end. UpdateDownload() and Completed() display progress and
 * record the result, but Fetch() does not call them itself: they are exposed as operations and
 * have to be connected to the events.
 */
#include "shell/load_data_manager.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "shell/loading.h"
#include "shell/preload_data.h"
#include "shell/save_ultil.h"
#include "shell/scene_names.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(LoadDataManager)

void LoadDataManager::Describe(engine::TypeBuilder<LoadDataManager>& t) {
    t.Field("preloadLabel", &LoadDataManager::preloadLabel)
        .Field("propressEvent", &LoadDataManager::propressEvent)
        .Field("completedEvent", &LoadDataManager::completedEvent)
        .Field("UIPopup", &LoadDataManager::UIPopup)
        .Field("messageText", &LoadDataManager::messageText)
        .Operation("Show", [](LoadDataManager& m) { m.Show(); })
        .Operation("Hide", [](LoadDataManager& m) { m.Hide(); })
        .Operation("UpdateDownload", [](LoadDataManager& m, float p) { m.UpdateDownload(p); })
        .Operation("Completed", [](LoadDataManager& m, bool ok) { m.Completed(ok); });
}

void LoadDataManager::Show() {
    // Does nothing once the pack is recorded as present or while a fetch is under way, so two
    // fetches never share downloadHandle.
    if (SaveUltil::CheckSetSceneRemoteIsLocalLoad(SceneNames::OfflinePack) || running) return;
    if (UIPopup) UIPopup->SetActive(true);
    running = true;
    StartRoutine(Fetch());
}

// Only hides the popup; it does not cancel a download or clear running.
void LoadDataManager::Hide() {
    if (UIPopup) UIPopup->SetActive(false);
}

engine::Routine LoadDataManager::Fetch() {
    RemoteContent& content = RemoteContent::For(*GetWorld());
    auto size = content.GetDownloadSize(preloadLabel);
    co_await engine::Until([&size] { return !size || size->IsDone(); });
    // A missing or failed size request does not end the routine: the download is still tried, and
    // its own status decides the result.
    if (size && size->Ok() && size->Bytes() <= 0) {
        // Everything is cached already (recorded nowhere yet): it is present.
        running = false;
        completedEvent.Invoke(true);
        co_return;
    }
    // -1 means no answer yet, 0 no connection, 1 connected. The callback holds its own share of
    // the value, so a late answer has somewhere to go even if this routine has ended.
    auto answer = std::make_shared<int>(-1);
    ShellServices::CheckConnection([answer](bool ok) { *answer = ok ? 1 : 0; });
    co_await engine::Until([&answer] { return *answer >= 0; });
    if (*answer != 1) {
        Hide(); // the checker's popup says it
        running = false;
        completedEvent.Invoke(false);
        co_return;
    }
    downloadHandle = content.DownloadDependencies(preloadLabel);
    float last = 0;
    while (downloadHandle && !downloadHandle->IsDone()) {
        float value = downloadHandle->PercentComplete();
        // last is the value last reported, not the last frame's, so steps too small to report add
        // up over several frames.
        if (PreloadData::WorthReporting(value, last)) {
            propressEvent.Invoke(value);
            last = value;
        }
        co_await engine::NextFrame();
    }
    // The status is read before the handle is released. No handle at all counts as a failure.
    bool ok = downloadHandle && downloadHandle->Status() == engine::DownloadStatus::Succeeded;
    if (downloadHandle) downloadHandle->Release();
    downloadHandle.reset();
    // Cleared before the event, so a listener that calls Show() after a failure can start a new
    // fetch.
    running = false;
    completedEvent.Invoke(ok);
}

void LoadDataManager::UpdateDownload(float progress) {
    if (messageText) messageText->SetText(PreloadData::PercentText(progress));
}

void LoadDataManager::Completed(bool ok) {
    if (!ok) return; // the popup keeps its last percentage; its close button leaves
    // Reached only on success: the scene waiting in Loading::nameLv is recorded as present, and
    // the offline map is unlocked as well.
    SaveUltil::SetSceneRemoteIsLocalLoad(Loading::nameLv);
    SaveUltil::UnlockOfflineMap();
    if (messageText) messageText->SetText("Data download done!");
    // Leaves the done message readable for 1 s before the popup is hidden.
    StartRoutine(CloseAfterDone());
}

engine::Routine LoadDataManager::CloseAfterDone() {
    co_await engine::Wait(1.0f);
    Hide();
}
