/*
 * Registers the toolkit's component types with the engine in one call, so the caller needs none of
 * their headers.
 */
#include "toolkit/toolkit_types.h"

#include "platform/core/type_builder.h"
#include "toolkit/anim_event_helpers.h"
#include "toolkit/box_helper.h"
#include "toolkit/clock.h"
#include "toolkit/effect_helpers.h"
#include "toolkit/motion_helpers.h"
#include "toolkit/plain_helpers.h"
#include "toolkit/ui_animation.h"

void RegisterToolkitTypes() {
    using engine::RegisterType;
    RegisterType<UIAnimation>();
    RegisterType<UIActivedAnimation>();
    RegisterType<AnimLoop>();
    RegisterType<AnimationGUI>();
    RegisterType<ItemAnimation>();
    RegisterType<Clock>();
    RegisterType<Glow>();
    RegisterType<CheckBox>();
    RegisterType<AutoDestroy>();
    RegisterType<DestroyEffect>();
    RegisterType<EffectFinish>();
    RegisterType<AnimFXHelper>();
    RegisterType<AnimHelper>();
    RegisterType<BoxHelper>();
    // These two have no behaviour, but they are registered like the others because scene data may
    // name them.
    RegisterType<LayerHelper>();
    RegisterType<BlockObject>();
}
