#pragma once
// The base of everything drawn in the world through the main camera (sprites,
// particles, and other modules' drawables such as skeletons). The renderer
// sorts drawables by sorting layer, then sorting order, then hierarchy order
// (scenes in load order, objects depth first); a SortingGroup makes its
// subtree sort as one unit. Subclasses add their commands in Draw.
#include <string>

#include "platform/core/component.h"
#include "platform/render/draw_context.h"

namespace engine {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class WorldDrawable : public Component {
    ENGINE_COMPONENT(WorldDrawable, Component)
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;

    void SetSortingOrder(int order) { sortingOrder = order; }
    int SortingOrder() const { return sortingOrder; }

    // Adds this drawable's commands; ctx.masks already holds the masks that apply.
    virtual void Draw(DrawContext& ctx) = 0;
};

} // namespace engine
