#pragma once
// AnimatorSoundHelper: lets an animation play a clip through an animation
// event ("PlaySound"); "PlaySubSound" is accepted and does nothing.
#include <string>

#include "platform/audio/audio_player.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

class AnimatorSoundHelper : public engine::Component {
    ENGINE_COMPONENT(AnimatorSoundHelper, engine::Component)

public:
    engine::Handle<engine::AudioPlayer> source;
    std::string clip;
    std::string subClip;

    void PlaySound();
    void PlaySubSound() {}
};
