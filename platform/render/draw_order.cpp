#include "platform/render/draw_order.h"

#include <algorithm>
#include <unordered_map>

#include "platform/render/hierarchy_order.h"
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

// 1 + the component's place on its object: the last key between drawables of one object.
int ComponentPlace(const Component& c) {
    const auto& list = c.GetObject().Components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return int(i) + 1;
    return 0;
}

// What is drawn, found either from the world's lists or by a walk of one subtree.
struct DrawnParts {
    std::vector<WorldDrawable*> drawables;
    std::vector<SpriteMask*> masks;
    std::unordered_map<const Object*, const SortingGroup*> groupOn; // the first enabled one of an object
    std::vector<const Object*> placed;

    void AddGroup(SortingGroup* g) {
        const Object& o = g->GetObject();
        auto [it, made] = groupOn.try_emplace(&o, g);
        if (!made && ComponentPlace(*g) < ComponentPlace(*it->second)) it->second = g;
        placed.push_back(&o);
    }
};

// Sorts what was found, given each placed object's rank in hierarchy order.
// stopAt bounds the search for groups around an object (a painted subtree's
// parents do not count).
WorldDrawOrder SortedDrawOrder(const DrawnParts& found, std::unordered_map<const Object*, int>& rank,
                       const Object* stopAt = nullptr) {
    std::vector<const SortingGroup*> around;
    auto groupsAround = [&](const Object& obj) {
        around.clear();
        if (found.groupOn.empty()) return;
        for (const Object* o = &obj; o; o = o == stopAt ? nullptr : o->Parent())
            if (auto it = found.groupOn.find(o); it != found.groupOn.end()) around.push_back(it->second);
        std::reverse(around.begin(), around.end());
    };

    std::vector<Pending> pending;
    pending.reserve(found.drawables.size());
    for (WorldDrawable* d : found.drawables) {
        const Object& obj = d->GetObject();
        groupsAround(obj);
        Pending p;
        p.item = {d, around.empty() ? nullptr : around.back()};
        for (const SortingGroup* g : around)
            p.keys.push_back({SortingLayers::Index(g->sortingLayer), g->sortingOrder, rank[&g->GetObject()], 0});
        p.keys.push_back({SortingLayers::Index(d->sortingLayer), d->sortingOrder, rank[&obj], ComponentPlace(*d)});
        pending.push_back(std::move(p));
    }
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.keys < b.keys; });

    WorldDrawOrder out;
    out.drawables.reserve(pending.size());
    for (auto& p : pending) out.drawables.push_back(p.item);
    // Masks in hierarchy order, each with the innermost group around it.
    std::vector<std::pair<std::pair<int, int>, ScopedMask>> ordered;
    for (SpriteMask* m : found.masks) {
        groupsAround(m->GetObject());
        ordered.push_back({{rank[&m->GetObject()], ComponentPlace(*m)}, {m, around.empty() ? nullptr : around.back()}});
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, m] : ordered) out.masks.push_back(m);
    return out;
}

// A subtree walked in hierarchy order as if its root were shown: the root
// counts whatever its own or its parents' activation, the objects below it
// by their own active flags.
void WalkShownSubtree(const Object& obj, bool root, DrawnParts& found, std::unordered_map<const Object*, int>& rank) {
    if ((!root && !obj.ActiveSelf()) || obj.DestroyQueued()) return;
    rank[&obj] = int(rank.size());
    for (auto& c : obj.Components()) {
        if (!c->Enabled()) continue;
        if (auto* d = dynamic_cast<WorldDrawable*>(c.get())) found.drawables.push_back(d);
        else if (auto* m = dynamic_cast<SpriteMask*>(c.get())) found.masks.push_back(m);
        else if (auto* g = dynamic_cast<SortingGroup*>(c.get())) found.AddGroup(g);
    }
    for (auto& child : obj.Children()) WalkShownSubtree(*child, false, found, rank);
}

} // namespace

// Drawables, masks and groups come from the world's lists by type; only
// their objects' places in the hierarchy are worked out, not every object's.
WorldDrawOrder CollectDrawOrder(const World& world) {
    HierarchyOrder hierarchy(world);
    DrawnParts found;
    for (WorldDrawable* d : world.FindObjectsOfType<WorldDrawable>())
        if (HierarchyOrder::Live(d->GetObject())) {
            found.drawables.push_back(d);
            found.placed.push_back(&d->GetObject());
        }
    for (SpriteMask* m : world.FindObjectsOfType<SpriteMask>())
        if (HierarchyOrder::Live(m->GetObject())) {
            found.masks.push_back(m);
            found.placed.push_back(&m->GetObject());
        }
    for (SortingGroup* g : world.FindObjectsOfType<SortingGroup>())
        if (HierarchyOrder::Live(g->GetObject())) found.AddGroup(g);
    std::unordered_map<const Object*, int> rank = hierarchy.Ranks(found.placed);
    return SortedDrawOrder(found, rank);
}

WorldDrawOrder CollectDrawOrder(const Object& root) {
    DrawnParts found;
    std::unordered_map<const Object*, int> rank;
    WalkShownSubtree(root, true, found, rank);
    return SortedDrawOrder(found, rank, &root);
}

} // namespace engine
