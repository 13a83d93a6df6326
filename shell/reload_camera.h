#pragma once
// ReloadCamera: 2 s after its scene opens, centres the camera on x = 0,
// y = 0 (its depth kept).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/camera.h"

class ReloadCamera : public engine::Component {
    ENGINE_COMPONENT(ReloadCamera, engine::Component)

public:
    engine::Handle<engine::Camera> main;

    void OnStart() override;
    engine::Routine StartReload();
};
