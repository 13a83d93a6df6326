/*
 * Carries one download request at a time from press to done action. Open records the request and
 * starts Fetch, which ends in one of four ways: nothing to download, no connection, success
 * through Closing, or ShowRetry. DoneHandle then either waits on the play button or closes the
 * popup, and RunDone runs the stored action. The busy flag spans the whole request, including the
 * waits for the play and retry buttons, and is cleared by RunDone, by Close or when there is no
 * connection.
 */
#include "shell/preload_data.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(PreloadData)
ENGINE_DEFINE_COMPONENT(PreloadView)

engine::Handle<PreloadData> PreloadData::Instance;

void PreloadData::Describe(engine::TypeBuilder<PreloadData>& t) {
    t.Field("popup", &PreloadData::popup)
        .Field("processText", &PreloadData::processText)
        .Field("playButton", &PreloadData::playButton)
        .Field("progressBar", &PreloadData::progressBar)
        .Field("retryButton", &PreloadData::retryButton)
        .Field("closeButton", &PreloadData::closeButton)
        .Field("preloadLabel", &PreloadData::preloadLabel)
        .Operation("PlayHandle", [](PreloadData& p) { p.PlayHandle(); })
        .Operation("Retry", [](PreloadData& p) { p.Retry(); })
        .Operation("Close", [](PreloadData& p) { p.Close(); });
}

void PreloadView::Describe(engine::TypeBuilder<PreloadView>& t) {
    t.Field("ProgressText", &PreloadView::ProgressText).Field("PlayButton", &PreloadView::PlayButton);
}

void PreloadData::OnCreate() {
    // An instance whose destruction is already queued gives way to the new one.
    if (PreloadData* other = Instance.Get(); other && other != this && !other->GetObject().DestroyQueued()) {
        engine::LogError("Another instance of PreloadData is already exist! Destroying self...");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    Instance = this;
    // The buttons reach the same methods as the operations named in Describe. A handle may be
    // empty, in which case nothing is connected.
    auto connect = [this](const engine::Handle<engine::UiButton>& button, void (PreloadData::*action)()) {
        if (engine::UiButton* b = button.Get()) b->OnClick.Add(engine::WeakCall(this, action));
    };
    connect(playButton, &PreloadData::PlayHandle);
    connect(retryButton, &PreloadData::Retry);
    connect(closeButton, &PreloadData::Close);
}

void PreloadData::OnStart() {
    SetVisible(playButton, false);
    SetVisible(retryButton, false);
    SetVisible(closeButton, false);
}

bool PreloadData::ShowPopup(const std::string& label, std::function<void()> doneAction) {
    return Open(label, std::move(doneAction), false);
}

bool PreloadData::ShowPopupWithButton(const std::string& label, std::function<void()> doneAction) {
    return Open(label, std::move(doneAction), true);
}

// Shared by both ShowPopup variants. The busy test comes before any write, so a refused request
// leaves the running one's label, action and button choice untouched. An empty label falls back to
// "Preload".
bool PreloadData::Open(const std::string& label, std::function<void()> doneAction, bool withButton) {
    if (busy) {
        engine::Log("PreloadData: busy with " + preloadLabel + "; " + label + " waits for another press");
        return false;
    }
    busy = true;
    failed = false;
    preloadLabel = label.empty() ? "Preload" : label;
    _doneAction = std::move(doneAction);
    withPlayButton = withButton;
    if (popup) popup->SetActive(true);
    if (processText) processText->SetText("");
    if (progressBar) progressBar->SetFillAmount(0);
    // PlayHandle leaves the play button active inside the hidden popup, so a new request has to
    // hide it again.
    SetVisible(playButton, false);
    SetVisible(retryButton, false);
    SetVisible(closeButton, false);
    StartRoutine(Fetch());
    hasOpen = true;
    return true;
}

engine::Routine PreloadData::Fetch() {
    RemoteContent& content = RemoteContent::For(*GetWorld());
    auto size = content.GetDownloadSize(preloadLabel);
    co_await engine::Until([&size] { return !size || size->IsDone(); });
    long long bytes = size ? size->Bytes() : 0;
    // An unknown size is not taken as zero: with no handle or a failed query the routine goes on
    // to the connectivity check and the download, whose own result then decides.
    bool known = size && size->Ok();
    engine::Log("Size Download " + (known ? std::to_string(bytes) : std::string("unknown")));
    if (known && bytes <= 0) {
        engine::Log("Has Downloaded");
        // Passing false skips the play button, so even a request made with one closes the popup
        // and runs its action straight away.
        DoneHandle(false);
        co_return;
    }

    // Something must come over the network: only now does the connection matter.
    // The answer may come after this routine was stopped (Close), so it is
    // kept outside the routine's frame.
    auto answer = std::make_shared<int>(-1);
    // The shared value has three states: -1 while no answer has come, then 0 or 1. The wait below
    // ends as soon as it is no longer negative.
    ShellServices::CheckConnection([answer](bool ok) { *answer = ok ? 1 : 0; });
    co_await engine::Until([&answer] { return *answer >= 0; });
    bool reachable = *answer == 1;
    if (!reachable) {
        // The checker shows its own popup about the connection.
        if (popup) popup->SetActive(false);
        // The request ends here: its action is dropped without running, and clearing busy lets the
        // next press start afresh.
        _doneAction = nullptr;
        busy = false;
        co_return;
    }

    // Held in a member rather than in the routine, so Close can release it after stopping the
    // routine.
    downloadHandle = content.DownloadDependencies(preloadLabel);
    float last = 0;
    while (downloadHandle && !downloadHandle->IsDone()) {
        float value = downloadHandle->PercentComplete();
        // Limits how often the text and bar change: after 0.50 is shown, the next value must
        // exceed 0.55. Because last starts at 0, the first fraction above zero is shown.
        if (WorthReporting(value, last)) {
            ProgressHandle(value);
            last = value;
        }
        co_await engine::NextFrame();
    }
    // The status must be read before the handle is released and reset. A missing handle counts as
    // a failure and leads to the retry.
    bool succeeded = downloadHandle && downloadHandle->Status() == engine::DownloadStatus::Succeeded;
    if (downloadHandle) downloadHandle->Release();
    downloadHandle.reset();
    if (succeeded) CompletedHandle(true);
    else ShowRetry();
}

std::string PreloadData::PercentText(float value) {
    // Half-way values round away from zero (0.125 -> "13%").
    return std::to_string(int(std::lround(double(value) * 100.0))) + "%";
}

void PreloadData::ProgressHandle(float value) {
    if (processText) processText->SetText(PercentText(value));
    if (progressBar) progressBar->SetFillAmount(value);
}

void PreloadData::CompletedHandle(bool) { StartRoutine(Closing()); }

engine::Routine PreloadData::Closing() {
    if (processText) processText->SetText("Data download done!");
    // The last fractions may have been too close to the one before to be shown, so the bar is
    // filled here explicitly.
    if (progressBar) progressBar->SetFillAmount(1);
    co_await engine::Wait(0.5f);
    DoneHandle(true);
}

// Waits for the play button only after a real download, when the request asked for one and the
// scene has it. In every other case the popup closes and the action runs now.
void PreloadData::DoneHandle(bool isDownloader) {
    if (isDownloader && withPlayButton && playButton) {
        SetVisible(playButton, true);
        engine::Object* button = &playButton->GetObject();
        engine::Tween::Kill(button);
        button->SetLocalScale(1);
        engine::Tween::PunchScale(button, {0.1f, 0.1f, 0.1f}, {.seconds = 3, .vibrato = 1}).SetEase(engine::Ease::Linear).SetLoops(-1);
        return; // the popup stays until the child presses play
    }
    if (popup) popup->SetActive(false);
    RunDone();
}

void PreloadData::PlayHandle() {
    // RunDone clears both values, so a second press on the button stops here.
    if (!busy || !_doneAction) return; // pressed again, or nothing waits for it
    if (popup) popup->SetActive(false);
    RunDone();
    if (engine::UiButton* b = playButton.Get()) {
        engine::Object* button = &b->GetObject();
        // Ends the endless pulse begun in DoneHandle. The scale is set back to 1 because the pulse
        // may stop halfway, and the next punch should start from the normal size.
        engine::Tween::Kill(button);
        button->SetLocalScale(1);
        engine::Tween::PunchScale(button, {0.1f, 0.1f, 0.1f}, {.seconds = 0.3f, .vibrato = 1}).SetEase(engine::Ease::Linear);
    }
}

// Leaves busy set and the done action stored, so Retry carries on the same request and new ones
// are refused until Retry succeeds or Close gives up.
void PreloadData::ShowRetry() {
    engine::LogWarning("PreloadData: the download of " + preloadLabel + " failed; offering a retry");
    failed = true;
    if (processText) processText->SetText("");
    if (progressBar) progressBar->SetFillAmount(0);
    SetVisible(retryButton, true);
    SetVisible(closeButton, true);
    if (engine::UiButton* b = retryButton.Get())
        engine::Tween::PunchScale(&b->GetObject(), {0.1f, 0.1f, 0.1f}, {.seconds = 3, .vibrato = 1}).SetEase(engine::Ease::Linear).SetLoops(-1);
}

void PreloadData::Retry() {
    // Failed is cleared on the first press, which keeps a second one from starting another Fetch
    // beside it.
    if (!busy || !failed) return;
    failed = false;
    SetVisible(retryButton, false);
    SetVisible(closeButton, false);
    StartRoutine(Fetch());
}

// Abandons the request at whatever stage it is, without running the done action.
void PreloadData::Close() {
    if (popup) popup->SetActive(false);
    SetVisible(retryButton, false);
    SetVisible(closeButton, false);
    SetVisible(playButton, false);
    // Comes before the handle is dropped: a Fetch that resumed afterwards would find no download
    // and offer a retry on the closed popup.
    StopAllRoutines();
    if (downloadHandle) downloadHandle->Release();
    downloadHandle.reset();
    _doneAction = nullptr;
    busy = false;
    failed = false;
}

// The action is moved out and the state cleared before the call, so the action may itself ask for
// another download. Open then finds busy false, and the action it stores is not wiped afterwards.
void PreloadData::RunDone() {
    auto action = std::move(_doneAction);
    _doneAction = nullptr;
    busy = false;
    if (action) action();
}

void PreloadData::SetVisible(const engine::Handle<engine::UiButton>& button, bool on) {
    if (engine::UiButton* b = button.Get()) {
        // The play and retry buttons pulse in endless loops, which have to be stopped when the
        // button is hidden.
        if (!on) engine::Tween::Kill(&b->GetObject());
        b->GetObject().SetActive(on);
    }
}
