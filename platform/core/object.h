#pragma once
// A scene object: name, tag, activation, a 2D transform (with z kept for
// depth), ordered children and components. Objects live in a scene of a
// world; template objects live outside any world until copied.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class Scene;
class World;

// World transform of an object as a 2D affine map plus depth.
struct Affine {
    // [a c tx; b d ty]: world = (a*x + c*y + tx, b*x + d*y + ty)
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const; // this after o
    Affine Inverse() const;
};

class Object : public Trackable {
public:
    explicit Object(std::string name = "Object");
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Identity
    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    // Slash-separated names from the root, e.g. "Farm/Plot1/Soil".
    std::string Path() const;

    // Activation
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool on);

    // Hierarchy
    Object* Parent() const { return parent; }
    int ChildCount() const { return int(children.size()); }
    Object* Child(int i) const;
    const std::vector<std::unique_ptr<Object>>& Children() const { return children; }
    // Direct child by name, or a slash path below this object.
    Object* Find(const std::string& path) const;
    Object* Root();
    // Moves this under newParent (nullptr: to the root of its scene). With
    // keepWorld the world position, rotation and scale are kept.
    void SetParent(Object* newParent, bool keepWorld = true);
    // Takes a world-less object (a template's part) as the last child of this
    // world-less object; refused (nullptr) for objects in a world.
    Object* AdoptChild(std::unique_ptr<Object> child);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Object* ancestor) const;

    // Transform: local values are relative to the parent.
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) { localPosition = p; }
    float LocalRotation() const { return localRotation; } // degrees about z
    void SetLocalRotation(float degrees) { localRotation = degrees; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) { localScale = s; }
    void SetLocalScale(float s) { localScale = {s, s, s}; }

    Vec3 Position() const; // world
    void SetPosition(Vec3 world);
    float Rotation() const; // world degrees
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const; // world scale (axis-aligned approximation)
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec2 WorldToLocal(Vec2 worldPoint) const; // into this object's local space

    // Components
    template <class T, class... Args> T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent() const;    // this object first
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const; // this object first
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    Component* GetComponentByType(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    Scene* GetScene() const { return scene; }
    World* GetWorld() const { return world; }
    bool DestroyQueued() const { return destroyQueued; }
    bool IsTemplate() const { return world == nullptr; }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    void UpdateActiveInHierarchy(bool parentActive);
    void AttachComponent(Component* c);
    void SetSceneRecursive(Scene* s);

    std::string name;
    std::string tag = "Untagged";
    bool activeSelf = true;
    bool activeInHierarchy = false; // false until placed in a world
    bool destroyQueued = false;
    bool pendingConstruction = false; // built inside BeginConstruction, hooks not yet run
    Vec3 localPosition{};
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};
    Object* parent = nullptr;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    Scene* scene = nullptr;
    World* world = nullptr;
};

// ---- templates ---------------------------------------------------------

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::move(c));
    return raw;
}

template <class T>
T* Object::GetComponent() const {
    for (auto& c : components)
        if (!c->destroyQueued)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
        if (!c->destroyQueued)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy && world) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy && world) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

} // namespace engine
