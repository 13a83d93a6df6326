/*
 * Registers the sorting and mask fields of WorldDrawable with the type builder, plus a
 * SetSortingOrder operation that writes sortingOrder on the drawable it is given.
 */
#include "platform/render/world_drawable.h"

#include "platform/render/render_codecs.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(WorldDrawable)
void WorldDrawable::Describe(TypeBuilder<WorldDrawable>& t) {
    t.Field("sortingLayer", &WorldDrawable::sortingLayer)
        .Field("sortingOrder", &WorldDrawable::sortingOrder)
        .Field("maskInteraction", &WorldDrawable::maskInteraction)
        .Operation("SetSortingOrder", [](WorldDrawable& d, int order) { d.sortingOrder = order; });
}

} // namespace engine
