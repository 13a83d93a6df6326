/*
 * Orders objects by comparing index paths that it builds on demand and caches. A path is the
 * parent's path plus one sibling index, so objects under a common parent reuse work already done.
 * The caches are never cleared: once objects or scenes are added, moved or removed, a new
 * HierarchyOrder is needed, or answers come from old positions.
 */
#include "platform/render/hierarchy_order.h"

#include <algorithm>

namespace engine {

HierarchyOrder::HierarchyOrder(const World& world) {
    int i = 0;
    for (Scene* s : world.Scenes()) sceneIndex[s] = i++;
}

bool HierarchyOrder::Live(const Object& obj) {
    if (!obj.ActiveInHierarchy()) return false;
    for (const Object* o = &obj; o; o = o->Parent())
        if (o->DestroyQueued()) return false;
    return true;
}

int HierarchyOrder::SiblingIndex(const Object& obj) {
    if (auto it = siblingIndex.find(&obj); it != siblingIndex.end()) return it->second;
    const Object* parent = obj.Parent();
    const Scene* scene = obj.GetScene();
    const auto* list = parent ? &parent->Children() : scene ? &scene->Roots() : nullptr;
    if (!list) return 0;
    // One miss stores the whole sibling list, so asking about many siblings scans it once.
    for (size_t i = 0; i < list->size(); ++i) siblingIndex[(*list)[i].get()] = int(i);
    auto it = siblingIndex.find(&obj);
    return it != siblingIndex.end() ? it->second : 0;
}

// [scene, root index, child index, ...]: comparing two paths element by
// element is comparing places in the hierarchy, as a prefix sorts first.
const std::vector<int>& HierarchyOrder::Path(const Object& obj) {
    if (auto it = paths.find(&obj); it != paths.end()) return it->second;
    std::vector<int> path;
    if (const Object* parent = obj.Parent()) path = Path(*parent);
    else {
        auto s = sceneIndex.find(obj.GetScene());
        // An object whose scene is not in the map gets the index after the last scene and sorts
        // behind the objects of known scenes.
        path.push_back(s != sceneIndex.end() ? s->second : int(sceneIndex.size()));
    }
    path.push_back(SiblingIndex(obj));
    return paths.emplace(&obj, std::move(path)).first->second;
}

bool HierarchyOrder::Before(const Object& a, const Object& b) {
    if (&a == &b) return false;
    // Path(b) may grow the map while pa is held; unordered_map keeps references to its elements
    // through a rehash, so pa stays valid.
    const std::vector<int>& pa = Path(a);
    const std::vector<int>& pb = Path(b);
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}

std::unordered_map<const Object*, int> HierarchyOrder::Ranks(const std::vector<const Object*>& objects) {
    std::vector<const Object*> sorted(objects);
    // Sorting by address only brings duplicates together for unique: {b, a, b} becomes two
    // entries, which the second sort ranks by hierarchy.
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::sort(sorted.begin(), sorted.end(), [this](const Object* a, const Object* b) { return Before(*a, *b); });
    std::unordered_map<const Object*, int> ranks;
    ranks.reserve(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) ranks[sorted[i]] = int(i);
    return ranks;
}

} // namespace engine
