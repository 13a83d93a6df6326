/*
 * Offers sound playback to scene data as named operations and passes the actual playing on to
 * ConTrollerSound.
 */
#include "shell/animator_sound_helper.h"

#include "platform/core/type_builder.h"
#include "shell/con_troller_sound.h"

ENGINE_DEFINE_COMPONENT(AnimatorSoundHelper)

void AnimatorSoundHelper::Describe(engine::TypeBuilder<AnimatorSoundHelper>& t) {
    t.Field("source", &AnimatorSoundHelper::source)
        .Field("clip", &AnimatorSoundHelper::clip)
        .Field("subClip", &AnimatorSoundHelper::subClip)
        .Operation("PlaySound", [](AnimatorSoundHelper& h) { h.PlaySound(); })
        .Operation("PlaySubSound", [](AnimatorSoundHelper& h) { h.PlaySubSound(); });
}

// Source and clip are passed on as they are, with no check here for an unset player or an empty
// name.
void AnimatorSoundHelper::PlaySound() { ConTrollerSound::PlayOn(source, clip); }
