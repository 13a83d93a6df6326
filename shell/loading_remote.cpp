/*
 * Replaces the current scene with the wanted remote one and reports a play if the load succeeds.
 * OnStart hands the load operation to SceneLoadWatcher; the result arrives in a static method that
 * needs no instance and takes the scene's name from the operation.
 */
#include "shell/loading_remote.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "shell/loading.h"
#include "shell/remote_content.h"
#include "shell/scene_load_watcher.h"
#include "shell/scene_names.h"
#include "shell/shell_services.h"

ENGINE_DEFINE_COMPONENT(LoadingRemote)

void LoadingRemote::Describe(engine::TypeBuilder<LoadingRemote>&) {}

void LoadingRemote::OnStart() {
    engine::World& world = *GetWorld();
    // Taken as a copy, so the load and the log line use the same name.
    std::string name = Loading::nameLv.empty() ? SceneNames::DefaultLevel : Loading::nameLv;
    auto op = RemoteContent::For(world).LoadScene(world, name, engine::LoadMode::Single);
    engine::Log("Load Scene :" + name);
    // This component goes with the scene the load replaces.
    SceneLoadWatcher::Watch(world, op, &LoadingRemote::SceneLoadCompleted);
}

void LoadingRemote::SceneLoadCompleted(const engine::SceneLoadOp& op) {
    // A failed load is not a play.
    if (op.status == engine::LoadStatus::Succeeded) ShellServices::PlayMode(op.name);
}
