#pragma once
// Interface animations. UIAnimation: a button that punches its scale and
// plays the press sound when pressed. UIActivedAnimation: an element that
// slides in from an offset each time it is shown, not pressable while it
// moves.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/ui_button.h"
#include "platform/tween/ease.h"

class UIAnimation : public engine::Component {
    ENGINE_COMPONENT(UIAnimation, engine::Component)

public:
    engine::Vec3 scaleBy{-0.1f, -0.1f, -0.1f};
    float timeScale = 0.5f;
    engine::Ease easeScale = engine::Ease::OutSine;
    engine::Handle<engine::UiButton> button; // taken on the first frame

    void OnStart() override;
    void Punch();
};

class UIActivedAnimation : public engine::Component {
    ENGINE_COMPONENT(UIActivedAnimation, engine::Component)

public:
    float timeAnim = 0.5f;
    float timeDelay = 0;
    engine::Ease easeMove = engine::Ease::OutSine;
    engine::Vec3 moveTo{0, 0, 0}; // where the entrance starts, as an offset
    bool oneTime = false;         // the first entrance has played

    void OnStart() override;
    void OnEnable() override;
    void ShowAnim();
};
