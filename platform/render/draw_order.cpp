#include "platform/render/draw_order.h"

#include <algorithm>

#include "platform/render/sorting_layers.h"

namespace engine {

namespace {

struct SortKey {
    int layer, order, hierarchy, component;
    auto operator<=>(const SortKey&) const = default;
};

struct Pending {
    OrderedDrawable item;
    std::vector<SortKey> keys; // outermost group first, the drawable last
};

struct Walker {
    std::vector<Pending> pending;
    std::vector<ScopedMask> masks;
    std::vector<std::pair<const SortingGroup*, SortKey>> groups;
    int counter = 0;
    bool ownFlags = false; // a subtree drawn as if its root were shown

    void Visit(const Object& obj, bool root = false) {
        const bool shown = ownFlags ? (root || obj.ActiveSelf()) : obj.ActiveInHierarchy();
        if (!shown || obj.DestroyQueued()) return;
        int hierarchy = counter++;
        bool pushed = false;
        int index = 0;
        for (auto& c : obj.Components()) {
            ++index;
            if (!c->Enabled()) continue;
            if (auto* g = dynamic_cast<const SortingGroup*>(c.get()); g && !pushed) {
                groups.push_back({g, {SortingLayers::Index(g->sortingLayer), g->sortingOrder, hierarchy, 0}});
                pushed = true;
            }
        }
        const SortingGroup* group = groups.empty() ? nullptr : groups.back().first;
        index = 0;
        for (auto& c : obj.Components()) {
            ++index;
            if (!c->Enabled()) continue;
            if (auto* d = dynamic_cast<WorldDrawable*>(c.get())) {
                Pending p;
                p.item = {d, group};
                for (auto& g : groups) p.keys.push_back(g.second);
                p.keys.push_back({SortingLayers::Index(d->sortingLayer), d->sortingOrder, hierarchy, index});
                pending.push_back(std::move(p));
            } else if (auto* m = dynamic_cast<SpriteMask*>(c.get())) {
                masks.push_back({m, group});
            }
        }
        for (auto& child : obj.Children()) Visit(*child);
        if (pushed) groups.pop_back();
    }
};

} // namespace

namespace {
WorldDrawOrder Sorted(Walker& w) {
    std::stable_sort(w.pending.begin(), w.pending.end(),
                     [](const Pending& a, const Pending& b) { return a.keys < b.keys; });
    WorldDrawOrder out;
    out.drawables.reserve(w.pending.size());
    for (auto& p : w.pending) out.drawables.push_back(p.item);
    out.masks = std::move(w.masks);
    return out;
}
} // namespace

WorldDrawOrder CollectDrawOrder(const World& world) {
    Walker w;
    for (Scene* scene : world.Scenes())
        for (auto& root : scene->Roots()) w.Visit(*root);
    return Sorted(w);
}

WorldDrawOrder CollectDrawOrder(const Object& root) {
    Walker w;
    w.ownFlags = true;
    w.Visit(root, true);
    return Sorted(w);
}

} // namespace engine
