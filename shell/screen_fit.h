#pragma once
// Screen fitting of a scene's camera. FullScreen: the 5:3 view of the
// design. FullViewSetting: the view of a design width over a design height.
// Both keep the app to one pointer (the input system never takes more).
#include "platform/core/component.h"

class FullScreen : public engine::Component {
    ENGINE_COMPONENT(FullScreen, engine::Component)

public:
    void OnStart() override;
};

class FullViewSetting : public engine::Component {
    ENGINE_COMPONENT(FullViewSetting, engine::Component)

public:
    float with = 1280; // design width
    float high = 768;  // design height

    void OnStart() override;
};
