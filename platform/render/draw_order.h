#pragma once
// The order the world's drawables are drawn in: by sorting layer, then
// sorting order, then hierarchy order (scenes in load order, each object
// before its children, children in order, components in order). A
// SortingGroup takes its subtree out of that order and sorts it as one unit
// by the group's own layer and order, at the place of the group's object.
#include <vector>

#include "platform/core/world.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/world_drawable.h"

namespace engine {

struct OrderedDrawable {
    WorldDrawable* drawable = nullptr;
    const SortingGroup* group = nullptr; // the innermost group around it, if any
};

struct ScopedMask {
    SpriteMask* mask = nullptr;
    const SortingGroup* group = nullptr; // the masks clip only drawables of the same group
};

struct WorldDrawOrder {
    std::vector<OrderedDrawable> drawables; // first drawn first
    std::vector<ScopedMask> masks;          // in hierarchy order
};

// Active, enabled drawables and masks of every open scene of world.
WorldDrawOrder CollectDrawOrder(const World& world);
// The same for one object's subtree as if the object were shown: the object
// counts whatever its own or its parents' activation, the objects below it
// by their own active flags. Works on template objects, outside any world.
WorldDrawOrder CollectDrawOrder(const Object& root);

} // namespace engine
