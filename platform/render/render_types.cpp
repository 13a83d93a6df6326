/*
 * Makes the render module's component types known to the type registry in a single call, which
 * must come before scene data naming them is read.
 */
#include "platform/render/render_types.h"

#include "platform/core/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/scroll_view.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_layout.h"
#include "platform/render/ui_rect.h"
#include "platform/render/ui_text.h"

namespace engine {

// A component type added to this module needs its own line here, and its include above, or scene
// data cannot name it.
void RegisterRenderTypes() {
    RegisterType<SpriteRenderer>();
    RegisterType<SortingGroup>();
    RegisterType<SpriteMask>();
    RegisterType<Camera>();
    RegisterType<ParticleEmitter>();
    RegisterType<Canvas>();
    RegisterType<UiRect>();
    RegisterType<UiImage>();
    RegisterType<UiText>();
    RegisterType<UiButton>();
    RegisterType<ScrollView>();
    RegisterType<UiLayout>();
}

} // namespace engine
