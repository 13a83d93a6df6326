#pragma once
// Targets for animation events. AnimFXHelper: "PlaySoundXuc" fires its event
// (the scene wires it to a sound). AnimHelper: "ShowEffect" runs the callback
// code gave it, when there is one.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"

class AnimFXHelper : public engine::Component {
    ENGINE_COMPONENT(AnimFXHelper, engine::Component)

public:
    engine::Event<> PlaySoundEvent;
    void PlaySoundXuc() { PlaySoundEvent.Invoke(); }
};

class AnimHelper : public engine::Component {
    ENGINE_COMPONENT(AnimHelper, engine::Component)

public:
    // Set by code; whoever sets it captures handles, never raw pointers.
    std::function<void()> showEffect;
    void ShowEffect() {
        if (showEffect) showEffect();
    }
};
