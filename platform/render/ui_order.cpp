#include "platform/render/ui_order.h"

#include "platform/render/render_system.h"

#include <algorithm>
#include <unordered_set>

#include "platform/render/hierarchy_order.h"

namespace engine {

// The canvases come from the world's list of them; one inside another
// (below an object carrying an enabled canvas) is part of that one.
std::vector<Canvas*> SortedCanvases(const World& world) {
    std::vector<Canvas*> all = world.FindObjectsOfType<Canvas>();
    std::unordered_set<const Object*> carriers;
    for (Canvas* c : all) carriers.insert(&c->GetObject());
    std::vector<Canvas*> out;
    for (Canvas* c : all) {
        bool inner = false;
        for (const Object* o = c->GetObject().Parent(); o && !inner; o = o->Parent()) inner = carriers.count(o) > 0;
        if (!inner) out.push_back(c);
    }
    HierarchyOrder hierarchy(world);
    std::stable_sort(out.begin(), out.end(),
                     [&](Canvas* a, Canvas* b) { return hierarchy.Before(a->GetObject(), b->GetObject()); });
    // One canvas per object: the first of its enabled ones.
    out.erase(std::unique(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return &a->GetObject() == &b->GetObject(); }),
              out.end());
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

int UiDrawOrder(const Object& obj) {
    World* w = obj.GetWorld();
    return w ? RenderSystem::Of(*w).UiOrder(obj) : -1;
}

} // namespace engine
