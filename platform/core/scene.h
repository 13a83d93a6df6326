#pragma once
// A loaded scene: a name and its root objects. Scenes are owned by the world.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class World;

class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    World& GetWorld() const { return world; }
    const std::vector<std::unique_ptr<Object>>& Roots() const { return roots; }
    // A root or a slash path from a root, e.g. "Farm/Plot1".
    Object* Find(const std::string& path) const;
    bool IsPersistent() const { return persistent; }
    int ObjectCount() const;

private:
    friend class World;
    friend class Object;
    World& world;
    std::string name;
    bool persistent = false;
    bool unloading = false;
    std::vector<std::unique_ptr<Object>> roots;
};

// A dormant object tree loaded from data and copied into scenes on demand
// (the effect, tool and character templates of the game).
class Template {
public:
    Template(std::string name, std::unique_ptr<Object> root);
    ~Template();
    const std::string& Name() const { return name; }
    const Object& Root() const { return *root; }
    Object& MutableRoot() { return *root; }

private:
    std::string name;
    std::unique_ptr<Object> root;
};

using TemplateRef = std::shared_ptr<const Template>;

} // namespace engine
