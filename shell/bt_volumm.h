#pragma once
// BtVolumm: the mute button. Its state is one switch for the whole run (not
// stored): every mute button shows it and pressing any of them pauses or
// resumes all sound.
#include "platform/core/handle.h"
#include "platform/render/sprite.h"
#include "platform/render/ui_image.h"
#include "shell/button_action.h"

class BtVolumm : public ButtonAction {
    ENGINE_COMPONENT(BtVolumm, ButtonAction)

public:
    static bool on; // sound on; a launch starts with it on

    engine::Sprite tat; // shown while muted
    engine::Sprite bat; // shown while sound is on
    engine::Handle<engine::UiImage> icon; // the image that shows it; the object's own when none

    void OnStart() override;
    void Pressed() override { click(); }
    void click();

private:
    void ShowState();
};
