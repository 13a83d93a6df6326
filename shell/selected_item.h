#pragma once
// SelectedItem: one activity button of "select". A press plays its sound and
// passes the download gate (PreloadData) for its content label; once the
// content is on the device it writes its scene into Loading::nameLv and
// shows the loading overlay. After that the button stays inert until the
// scene is left.
#include <string>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "shell/button_action.h"

class SelectedItem : public ButtonAction {
    ENGINE_COMPONENT(SelectedItem, ButtonAction)

public:
    engine::Handle<engine::Object> Loadingthanh; // the loading overlay
    int numberSound = 0;
    std::string tenlv;                // the activity's scene
    bool forTest = false;             // held, not read
    std::string modeLabel = "Preload"; // the activity's content label
    bool lockClick = false;

    // An activity whose scene the content does not hold is not offered: the
    // button (and the list slot it fills) hides itself.
    void OnCreate() override;
    void Pressed() override { ItemClick(); }
    void ItemClick();
    void LoadMode();

private:
    engine::Routine OpenActivity();
};
