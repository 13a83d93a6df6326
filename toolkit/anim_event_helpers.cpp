/*
 * Exposes the two animation-event targets to scene data: each Operation binds a name to a lambda
 * that forwards to the component's own method.
 */
#include "toolkit/anim_event_helpers.h"

#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(AnimFXHelper)
ENGINE_DEFINE_COMPONENT(AnimHelper)

void AnimFXHelper::Describe(engine::TypeBuilder<AnimFXHelper>& t) {
    t.Field("PlaySoundEvent", &AnimFXHelper::PlaySoundEvent).Operation("PlaySoundXuc", [](AnimFXHelper& h) {
        h.PlaySoundXuc();
    });
}

void AnimHelper::Describe(engine::TypeBuilder<AnimHelper>& t) {
    t.Operation("ShowEffect", [](AnimHelper& h) { h.ShowEffect(); });
}
