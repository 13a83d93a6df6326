/*
 * On start, passes the active scene's name to SaveUltil's record of locally loaded scenes; without
 * an active scene nothing is recorded.
 */
#include "shell/check_scene_local_load.h"

#include "platform/core/scene.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "shell/save_ultil.h"

ENGINE_DEFINE_COMPONENT(CheckSceneLocalLoad)

void CheckSceneLocalLoad::Describe(engine::TypeBuilder<CheckSceneLocalLoad>&) {}

void CheckSceneLocalLoad::OnStart() {
    if (engine::Scene* active = GetWorld()->ActiveScene()) SaveUltil::SetSceneRemoteIsLocalLoad(active->Name());
}
