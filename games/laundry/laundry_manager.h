#pragma once
// LaundryManager: the controller of the scene Laundry. It publishes
// itself in Instance while it lives, so the scene's parts can reach it, and
// marks what the child touches first (the idle hint and random play follow
// the marks; toolkit/next_touch.h).
#include "platform/core/component.h"
#include "platform/core/handle.h"


class LaundryManager : public engine::Component {
    ENGINE_COMPONENT(LaundryManager, engine::Component)

public:
    static engine::Handle<LaundryManager> Instance;

    engine::Handle<engine::Object> firstTouch; // what the scene asks for first

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

