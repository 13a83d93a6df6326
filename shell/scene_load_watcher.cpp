/*
 * Watch puts a watcher on a new object that outlives scene changes, and Follow waits there for the
 * load, reports it and destroys the object.
 */
#include "shell/scene_load_watcher.h"

#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(SceneLoadWatcher)

void SceneLoadWatcher::Describe(engine::TypeBuilder<SceneLoadWatcher>&) {}

void SceneLoadWatcher::Watch(engine::World& world, std::shared_ptr<engine::SceneLoadOp> op,
                             std::function<void(const engine::SceneLoadOp&)> done) {
    engine::Object* holder = world.CreateObject("SceneLoadWatcher");
    world.KeepAcrossScenes(holder);
    auto* watcher = holder->AddComponent<SceneLoadWatcher>();
    watcher->StartRoutine(watcher->Follow(std::move(op), std::move(done)));
}

// Both parameters are taken by value because the routine outlives the call to Watch; references
// would dangle after the first wait.
engine::Routine SceneLoadWatcher::Follow(std::shared_ptr<engine::SceneLoadOp> op,
                                         std::function<void(const engine::SceneLoadOp&)> done) {
    co_await engine::WaitFor(op);
    if (op && done) done(*op);
    GetWorld()->Destroy(&GetObject());
}
