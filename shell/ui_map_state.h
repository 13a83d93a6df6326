#pragma once
// UIMapState: shows targetMapping while its own object is shown, and hides
// it when its object is hidden.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class UIMapState : public engine::Component {
    ENGINE_COMPONENT(UIMapState, engine::Component)

public:
    engine::Handle<engine::Object> targetMapping;

    void OnEnable() override;
    void OnDisable() override;
};
