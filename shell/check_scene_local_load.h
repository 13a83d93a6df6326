#pragma once
// CheckSceneLocalLoad: a scene that carries it records itself (the active
// scene) as present on the device when it opens.
#include "platform/core/component.h"

class CheckSceneLocalLoad : public engine::Component {
    ENGINE_COMPONENT(CheckSceneLocalLoad, engine::Component)

public:
    void OnStart() override;
};
