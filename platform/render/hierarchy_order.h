#pragma once
// Hierarchy order without walking the world: scenes in load order, each
// object before its children, children in order. Drawing, picking and
// layout find their components through the world's lists by type, then ask
// here where each one's object stands; the cost follows the depth of the
// objects asked about, not the number of objects in the world.
#include <unordered_map>
#include <vector>

#include "platform/core/world.h"

namespace engine {

class HierarchyOrder {
public:
    explicit HierarchyOrder(const World& world);

    // True when a comes before b (an ancestor comes before its descendants).
    bool Before(const Object& a, const Object& b);
    // Ranks of the given objects in hierarchy order, 0 first; objects given
    // twice get one rank.
    std::unordered_map<const Object*, int> Ranks(const std::vector<const Object*>& objects);
    // Active in the hierarchy and neither it nor an ancestor queued for destruction.
    static bool Live(const Object& obj);

private:
    const std::vector<int>& Path(const Object& obj);
    int SiblingIndex(const Object& obj);

    std::unordered_map<const Scene*, int> sceneIndex;
    std::unordered_map<const Object*, int> siblingIndex; // filled a parent's children at a time
    std::unordered_map<const Object*, std::vector<int>> paths;
};

} // namespace engine
