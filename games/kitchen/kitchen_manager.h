#pragma once
// KitchenManager: the controller object of the scene KitChen. The kitchen's
// stages hand over to each other by activating the next stage's root and
// each marks its own next touch, so the manager only publishes itself in
// Instance while the scene lives and marks firstTouch if the scene names one.
#include "platform/core/component.h"
#include "platform/core/handle.h"


class KitchenManager : public engine::Component {
    ENGINE_COMPONENT(KitchenManager, engine::Component)

public:
    static engine::Handle<KitchenManager> Instance;

    engine::Handle<engine::Object> firstTouch; // what the scene asks for first

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

