/*
 * Moves a camera once after a delay; the handle is looked up only when the wait is over, and an
 * empty one leaves everything as it is.
 */
#include "shell/reload_camera.h"

#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(ReloadCamera)

void ReloadCamera::Describe(engine::TypeBuilder<ReloadCamera>& t) { t.Field("main", &ReloadCamera::main); }

void ReloadCamera::OnStart() { StartRoutine(StartReload()); }

engine::Routine ReloadCamera::StartReload() {
    co_await engine::Wait(2.0f);
    if (engine::Camera* camera = main.Get()) {
        engine::Object& obj = camera->GetObject();
        obj.SetPosition({0, 0, obj.Position().z});
    }
}
