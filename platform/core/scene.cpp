/*
 * Finds objects by slash path among a scene's root objects and counts the trees below them; the
 * templates defined here just own one dormant tree.
 */
#include "platform/core/scene.h"

#include "platform/core/object.h"

namespace engine {

Scene::Scene(World& w, std::string n) : world(w), name(std::move(n)) {}
Scene::~Scene() = default;

Object* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->Name() != first || r->DestroyQueued()) continue;
        if (slash == std::string::npos) return r.get();
        // Roots may share a name: for "Farm/Plot1", a first "Farm" without a "Plot1" does not end
        // the search.
        if (Object* o = r->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

static int CountTree(const Object& o) {
    int n = 1;
    for (auto& c : o.Children()) n += CountTree(*c);
    return n;
}

int Scene::ObjectCount() const {
    int n = 0;
    for (auto& r : roots) n += CountTree(*r);
    return n;
}

Template::Template(std::string n, std::unique_ptr<Object> r) : name(std::move(n)), root(std::move(r)) {}
Template::~Template() = default;

} // namespace engine
