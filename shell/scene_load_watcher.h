#pragma once
// SceneLoadWatcher: follows a scene load past the scene change that it
// causes. It lives on an object kept across scenes, runs `done` once the load
// is over and then removes its object. Used where the component that asked
// for the load goes with the scene it replaces.
#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"

class SceneLoadWatcher : public engine::Component {
    ENGINE_COMPONENT(SceneLoadWatcher, engine::Component)

public:
    static void Watch(engine::World& world, std::shared_ptr<engine::SceneLoadOp> op,
                      std::function<void(const engine::SceneLoadOp&)> done);

private:
    engine::Routine Follow(std::shared_ptr<engine::SceneLoadOp> op,
                           std::function<void(const engine::SceneLoadOp&)> done);
};
