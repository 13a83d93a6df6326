#pragma once
// SoundBank: loads a scene's clip descriptions (a content file such as
// "sounds/menus.json", see platform/audio/clip_library.h) into the run's
// clip library when its scene is built, so the scene's players can name them.
// A missing or broken list is logged; the scene plays without those sounds.
#include <string>

#include "platform/core/component.h"

class SoundBank : public engine::Component {
    ENGINE_COMPONENT(SoundBank, engine::Component)

public:
    std::string list;

    void OnCreate() override;
};
