#pragma once
// LoadingRemote: opens the scene named by Loading::nameLv ("DogDecode" when
// empty) from remote content in place of the current one, and reports the
// play event once that scene is in.
#include "platform/core/component.h"
#include "platform/core/world.h"

class LoadingRemote : public engine::Component {
    ENGINE_COMPONENT(LoadingRemote, engine::Component)

public:
    void OnStart() override;
    static void SceneLoadCompleted(const engine::SceneLoadOp& op);
};
