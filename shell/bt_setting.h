#pragma once
// BtSetting: the settings button whose buttons fan out to their places and
// fold back under it. While they move (0.2 s) nothing can be pressed; once
// folded, only the settings button takes presses again, so a tap on the
// stack never reaches a hidden button.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "shell/button_action.h"

class BtSetting : public ButtonAction {
    ENGINE_COMPONENT(BtSetting, ButtonAction)

public:
    std::vector<engine::Handle<engine::Object>> bt;  // the buttons that fan out
    std::vector<engine::Handle<engine::Object>> pos; // their open places, by index
    bool mo = true;                                  // true while folded

    void OnStart() override;
    void Pressed() override { bam(); }
    void bam();

private:
    engine::Routine Reenable(bool fanToo);
};
