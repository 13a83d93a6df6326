#pragma once
// The buttons that leave a scene: HomeLv back to the activity list,
// HomeSelect back to the title screen (both open their scene directly after
// 0.2 s), Btnext on to the next mini-game and ReplayButton to the same one
// again (both through the loading overlay). Each acts once per scene.
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "shell/button_action.h"

class Loading;

class HomeLv : public ButtonAction {
    ENGINE_COMPONENT(HomeLv, ButtonAction)

public:
    void Pressed() override { click(); }
    void click();

private:
    engine::Routine Leave();
    bool used = false;
};

class HomeSelect : public ButtonAction {
    ENGINE_COMPONENT(HomeSelect, ButtonAction)

public:
    void Pressed() override { click(); }
    void click();

private:
    engine::Routine Leave();
    bool used = false;
};

class Btnext : public ButtonAction {
    ENGINE_COMPONENT(Btnext, ButtonAction)

public:
    std::string ten;                                  // the next scene when there is no ModeManager
    engine::Handle<engine::Object> thanhLoad;         // the loading overlay
    std::vector<engine::Handle<engine::Object>> currentBg; // hidden when leaving

    void Pressed() override { click(); }
    void click();

private:
    engine::Routine Leave();
    bool used = false;
};

class ReplayButton : public ButtonAction {
    ENGINE_COMPONENT(ReplayButton, ButtonAction)

public:
    engine::Handle<Loading> loading; // the loading overlay

    void Pressed() override { OnClick(); }
    void OnClick();

private:
    engine::Routine Leave();
    bool used = false;
};
