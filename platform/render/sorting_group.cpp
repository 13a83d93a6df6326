/*
 * Describes the sorting group's layer and order as named fields, plus one operation by which
 * callers can change the order.
 */
#include "platform/render/sorting_group.h"

#include "platform/render/render_codecs.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(SortingGroup)
void SortingGroup::Describe(TypeBuilder<SortingGroup>& t) {
    t.Field("sortingLayer", &SortingGroup::sortingLayer)
        .Field("sortingOrder", &SortingGroup::sortingOrder)
        .Operation("SetSortingOrder", [](SortingGroup& g, int order) { g.sortingOrder = order; });
}

} // namespace engine
