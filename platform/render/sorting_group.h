#pragma once
// Makes an object's subtree sort as one unit among the world's drawables, by
// the group's own layer and order; inside, its drawables sort among
// themselves. Groups nest. Sprite masks inside a group clip only the masked
// sprites of that group (each puzzle piece clips its own picture).
#include <string>

#include "platform/core/component.h"

namespace engine {

class SortingGroup : public Component {
    ENGINE_COMPONENT(SortingGroup, Component)
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void SetSortingOrder(int order) { sortingOrder = order; }
};

} // namespace engine
