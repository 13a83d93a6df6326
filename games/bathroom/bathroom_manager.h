#pragma once
// BathroomManager: the controller of the bathroom scene. The bathroom has
// no stage controller of its own (each stage hands over to the next by
// showing its root), so the manager only publishes itself in Instance while
// it lives, marks a first touch when the scene names one, and gives the
// stages one place for the answer to a finished step (Cheer: the cheer
// sound, the character's RandomAnim and, where the step has no effect of
// its own, the step effect). The character stays in the room the
// whole time and carries the ending (beraketthuc), switched off until End().
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"

class NVC;

class BathroomManager : public engine::Component {
    ENGINE_COMPONENT(BathroomManager, engine::Component)

public:
    static engine::Handle<BathroomManager> Instance;

    engine::Handle<engine::Object> firstTouch; // what the scene asks for first (optional)
    engine::Handle<NVC> character;             // the character who reacts to every finished step
    engine::TemplateRef stepEffect;            // sparkles for a step without an effect of its own
    int cheerSound = 2;                        // game sound of a finished step

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // A finished step; with `at`, the step effect plays there.
    void Cheer(const engine::Object* at = nullptr);
    // The brushed toilet: the character's ending starts.
    void End();
};
