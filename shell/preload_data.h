#pragma once
// PreloadData: the download popup of "select", one live instance. Asked to
// fetch a label, it asks how much is still to download; when nothing is, it
// closes at once and runs the done action. Otherwise it runs the
// connectivity check (only then: cached content opens offline), downloads
// with a percentage and a bar, shows "Data download done!" and, with a play
// button, waits for the child to press it.
//
// While it is busy a second request is ignored, and the done action runs at
// most once. A download that fails is never shown as done: the text goes,
// a retry button (and a close button) appears, nothing is recorded.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_text.h"
#include "shell/remote_content.h"

class PreloadData : public engine::Component {
    ENGINE_COMPONENT(PreloadData, engine::Component)

public:
    static engine::Handle<PreloadData> Instance;

    engine::Handle<engine::Object> popup;
    engine::Handle<engine::UiText> processText;
    engine::Handle<engine::UiButton> playButton;  // shown after a real download (may be none)
    engine::Handle<engine::UiImage> progressBar;  // filled with the fraction (may be none)
    engine::Handle<engine::UiButton> retryButton; // shown when a download fails (may be none)
    engine::Handle<engine::UiButton> closeButton; // leaves the popup when it failed (may be none)
    std::string preloadLabel = "Preload";
    bool hasOpen = false;
    bool withPlayButton = false;

    void OnCreate() override;
    void OnStart() override;

    // Both return false when the popup is busy with an earlier request.
    bool ShowPopup(const std::string& label, std::function<void()> doneAction);
    bool ShowPopupWithButton(const std::string& label, std::function<void()> doneAction);

    void ProgressHandle(float value);
    void CompletedHandle(bool isDone);
    void DoneHandle(bool isDownloader);
    void PlayHandle();
    void Retry();
    void Close();

    bool Busy() const { return busy; }
    bool Failed() const { return failed; }
    // The text of a progress fraction: 0.054 -> "5%".
    static std::string PercentText(float value);
    // A new fraction is shown when it is more than 1.1 times the last shown one.
    static bool WorthReporting(float value, float last) { return value > 1.1f * last; }

private:
    bool Open(const std::string& label, std::function<void()> doneAction, bool withButton);
    engine::Routine Fetch();
    engine::Routine Closing();
    void ShowRetry();
    void RunDone();
    void SetVisible(const engine::Handle<engine::UiButton>& button, bool on);

    std::function<void()> _doneAction;
    std::shared_ptr<RemoteContent::Download> downloadHandle;
    bool busy = false;
    bool failed = false;
};

// PreloadView: holds the popup's progress text and play button for the scene.
class PreloadView : public engine::Component {
    ENGINE_COMPONENT(PreloadView, engine::Component)

public:
    engine::Handle<engine::UiText> ProgressText;
    engine::Handle<engine::UiButton> PlayButton;
};
