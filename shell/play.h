#pragma once
// The title screen's buttons. Play: the big Play button, which starts the
// title character's idle animation and, pressed once, bounces and opens
// "select" 0.4 s later. StartClick: a generic press button that fires its
// event when a press on it is released.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "shell/button_action.h"

class Play : public ButtonAction {
    ENGINE_COMPONENT(Play, ButtonAction)

public:
    engine::Handle<engine::Object> nvc;   // the title character in the world (may be none)
    engine::Handle<engine::Object> nvcUI; // the title character in the interface (may be none)
    std::vector<std::string> nameAim;     // idle animations, one picked at random
    bool Khoa = false;                    // set by the first press

    void OnStart() override;
    void Pressed() override { ClickPlay(); }
    void ClickPlay();

private:
    engine::Routine Open();
};

class StartClick : public engine::Component {
    ENGINE_COMPONENT(StartClick, engine::Component)

public:
    engine::Event<> clickEvent;
    bool isPressed = false;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
};
