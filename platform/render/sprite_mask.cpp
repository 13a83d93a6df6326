/*
 * Registers the mask component and exposes its sprite, the clipping shape, by name.
 */
#include "platform/render/sprite_mask.h"

#include "platform/render/render_codecs.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(SpriteMask)
void SpriteMask::Describe(TypeBuilder<SpriteMask>& t) { t.Field("sprite", &SpriteMask::sprite); }

} // namespace engine
