#pragma once
// LoadDataManager: the popup that fetches the whole offline pack at once.
// Show() does nothing once the pack is recorded as present. Progress goes
// out through propressEvent, the end through completedEvent (true when the
// download succeeded); the scene wires them to UpdateDownload and Completed.
// A pack that is already cached (nothing left to download) counts as done.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/ui_text.h"
#include "shell/remote_content.h"

class LoadDataManager : public engine::Component {
    ENGINE_COMPONENT(LoadDataManager, engine::Component)

public:
    std::string preloadLabel = "Preload";
    engine::Event<float> propressEvent;
    engine::Event<bool> completedEvent;
    engine::Handle<engine::Object> UIPopup;
    engine::Handle<engine::UiText> messageText;

    void Show();
    void Hide();
    void UpdateDownload(float progress);
    void Completed(bool ok);

    bool Running() const { return running; }

private:
    engine::Routine Fetch();
    engine::Routine CloseAfterDone();
    std::shared_ptr<RemoteContent::Download> downloadHandle;
    bool running = false;
};
