#include "platform/render/ui_order.h"

#include "platform/render/render_system.h"

#include <algorithm>

namespace engine {

namespace {

void FindCanvases(const Object& obj, std::vector<Canvas*>& out) {
    if (!obj.ActiveInHierarchy()) return;
    if (Canvas* c = obj.GetComponent<Canvas>(); c && c->Enabled()) {
        out.push_back(c); // the canvases inside it are part of it
        return;
    }
    for (auto& child : obj.Children()) FindCanvases(*child, out);
}

} // namespace

std::vector<Canvas*> SortedCanvases(const World& world) {
    std::vector<Canvas*> out;
    for (Scene* scene : world.Scenes())
        for (auto& root : scene->Roots()) FindCanvases(*root, out);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

int UiDrawOrder(const Object& obj) {
    World* w = obj.GetWorld();
    return w ? RenderSystem::Of(*w).UiOrder(obj) : -1;
}

} // namespace engine
