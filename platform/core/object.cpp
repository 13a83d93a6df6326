/*
 * Keeps the object tree and derives world transforms from it. Only local position, rotation and
 * scale are stored; world values are worked out on demand along the parent chain, so none goes
 * stale when an ancestor moves. Ownership runs downward from a scene's roots or a parent's
 * children, while parent and scene are plain back pointers that re-parenting must keep in step.
 * Active-in-hierarchy is stored instead, so changes to activation or parent have to push it down
 * the subtree.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace engine {

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    Affine r;
    if (std::fabs(det) < 1e-12f) { // a zero scale collapses the map; keep it harmless
        // With b and c left at 0, this map sends every point to (-tx, -ty) rather than dividing by
        // zero.
        r.a = r.d = 0;
        r.tx = -tx;
        r.ty = -ty;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the inverted linear part, so it has to come after it. With a = d = 2 and tx = 6, r.a is
    // 0.5 and r.tx is -3, so x 10 maps back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Object::Object(std::string n) : name(std::move(n)) {}

// Marks this object and its components gone before any member is destroyed. Members then go in
// reverse order of declaration, so the components die before the children.
Object::~Object() {
    MarkGone();
    for (auto& c : components) c->MarkGone();
}

std::string Object::Path() const {
    std::string p = name;
    for (const Object* o = parent; o; o = o->parent) p = o->name + "/" + p;
    return p;
}

Object* Object::Child(int i) const {
    if (i < 0 || i >= int(children.size())) return nullptr;
    return children[i].get();
}

// Walks one name per round: "Plot1/Soil" looks for Plot1 among the direct children, then for Soil
// among Plot1's. The first match in sibling order wins, children queued for destruction are
// skipped, and a missing step yields nullptr.
Object* Object::Find(const std::string& path) const {
    const Object* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Object* next = nullptr;
        for (auto& c : cur->children)
            if (c->name == part && !c->destroyQueued) { next = c.get(); break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent) o = o->parent;
    return o;
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = parent; o; o = o->parent)
        if (o == ancestor) return true;
    return false;
}

// The child comes in by value, so a refused one is destroyed with the parameter. The IsChildOf
// test keeps an ancestor from becoming a child, which would close the parent chain into a loop.
Object* Object::AdoptChild(std::unique_ptr<Object> child) {
    if (!child || world || child->world || child->parent || child.get() == this || IsChildOf(child.get())) {
        LogError("only a template object can adopt a template object as its child");
        return nullptr;
    }
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

int Object::SiblingIndex() const {
    const auto& list = parent ? parent->children : (scene ? scene->roots : children);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent ? parent->children : (scene ? scene->roots : children);
    // Without a parent or scene the list above is this object's own children, which does not hold
    // it, so there is nothing to reorder.
    if (&list == &children) return;
    int cur = SiblingIndex();
    index = std::clamp(index, 0, int(list.size()) - 1);
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // index is the final place, as the object is already out of the list: in A B C D, moving A to
    // 2 gives B C A D.
    list.insert(list.begin() + index, std::move(self));
    if (world) world->StructureChanged();
}

// Scales first, then rotates, then translates. At 90 degrees with scale (2, 1), the local point
// (1, 0) lands about (0, 2) away from localPosition.
Affine Object::LocalMatrix() const {
    float r = localRotation * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    Affine m;
    m.a = cs * localScale.x;
    m.b = sn * localScale.x;
    m.c = -sn * localScale.y;
    m.d = cs * localScale.y;
    m.tx = localPosition.x;
    m.ty = localPosition.y;
    return m;
}

Affine Object::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (const Object* o = parent; o; o = o->parent) m = o->LocalMatrix() * m;
    return m;
}

Vec3 Object::Position() const {
    if (!parent) return localPosition;
    Affine pm = parent->WorldMatrix();
    Vec2 p = pm.Apply(localPosition.XY());
    float z = localPosition.z;
    // Rotation leaves depth alone; each ancestor scales it and adds its own. Local z 2 under a
    // root at z 1 with z scale 3 gives 7.
    for (const Object* o = parent; o; o = o->parent) z = o->localPosition.z + z * o->localScale.z;
    return {p.x, p.y, z};
}

void Object::SetPosition(Vec3 w) {
    if (!parent) {
        localPosition = w;
        return;
    }
    Vec2 local = parent->WorldMatrix().Inverse().Apply(w.XY());
    Vec3 pw = parent->Position();
    float sz = parent->LossyScale().z;
    // Undoes the depth chain: (7 - 1) / 3 gives back 2. Under a zero z scale no local value
    // changes the world depth, so the old one stays.
    float z = std::fabs(sz) > 1e-12f ? (w.z - pw.z) / sz : localPosition.z;
    localPosition = {local.x, local.y, z};
}

float Object::Rotation() const {
    float r = localRotation;
    for (const Object* o = parent; o; o = o->parent) r += o->localRotation;
    return r;
}

void Object::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent ? parent->Rotation() : 0.0f);
}

Vec3 Object::LossyScale() const {
    Vec3 s = localScale;
    for (const Object* o = parent; o; o = o->parent) s = engine::Scale(s, o->localScale);
    return s;
}

Vec2 Object::WorldToLocal(Vec2 worldPoint) const { return WorldMatrix().Inverse().Apply(worldPoint); }

void Object::SetParent(Object* newParent, bool keepWorld) {
    if (newParent == parent) return;
    // A parent from this object's own subtree would make a cycle that the walks up the parent
    // chain never leave.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        LogError("cannot parent " + Path() + " under its own child " + newParent->Path());
        return;
    }
    // Read while the old parent is still linked; after the move the same calls would answer for
    // the new place.
    Vec3 wp = Position();
    float wr = Rotation();
    Vec3 ws = LossyScale();

    // Take ownership out of the old place.
    std::unique_ptr<Object> self;
    auto* oldList = parent ? &parent->children : (scene ? &scene->roots : nullptr);
    if (!oldList || (!newParent && !scene)) {
        LogError("cannot re-parent " + Path() + ": it belongs to no scene");
        return;
    }
    for (auto it = oldList->begin(); it != oldList->end(); ++it)
        if (it->get() == this) { self = std::move(*it); oldList->erase(it); break; }
    if (!self) return;

    parent = newParent;
    if (world) world->StructureChanged();
    if (newParent) {
        newParent->children.push_back(std::move(self));
        if (newParent->scene != scene) SetSceneRecursive(newParent->scene);
    } else {
        scene->roots.push_back(std::move(self));
    }

    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // A zero parent scale cannot be divided out, so the world value is then stored as it is.
        // World scale 6 under parent scale 3 stores 2.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    if (world && !pendingConstruction) {
        bool parentActive = parent ? parent->activeInHierarchy : true;
        bool before = activeInHierarchy;
        UpdateActiveInHierarchy(parentActive);
        if (!before && activeInHierarchy) {
            std::vector<Component*> newlyActive;
            world->CollectTreeComponents(this, newlyActive);
            world->Activated(newlyActive);
        }
    }
}

void Object::SetSceneRecursive(Scene* s) {
    scene = s;
    for (auto& c : children) c->SetSceneRecursive(s);
}

void Object::SetActive(bool on) {
    if (activeSelf == on) return;
    activeSelf = on;
    if (world) world->StructureChanged();
    if (!world || pendingConstruction) return; // hooks run when construction ends
    bool parentActive = parent ? parent->activeInHierarchy : true;
    bool before = activeInHierarchy;
    UpdateActiveInHierarchy(parentActive);
    if (!before && activeInHierarchy) {
        // flags first for the whole subtree, then every OnCreate, then every OnEnable
        std::vector<Component*> newlyActive;
        world->CollectTreeComponents(this, newlyActive);
        world->Activated(newlyActive);
    }
}

// Recomputes active-in-hierarchy below this object. Disable hooks run here,
// children first so they still see their parent active; enable hooks are run
// by the caller through World::Activated once every flag is set.
void Object::UpdateActiveInHierarchy(bool parentActive) {
    if (pendingConstruction) return;
    bool now = parentActive && activeSelf;
    // A child's flag depends only on this one and its own switch, so when this flag stays the same
    // the subtree needs no visit.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    if (world) world->StructureChanged();
    for (auto& c : children) c->UpdateActiveInHierarchy(now);
    if (!now && world) {
        for (auto& c : components)
            if (c->enabledHookOn) {
                // Cleared before the call, so the hook does not run twice if OnDisable leads back
                // here.
                c->enabledHookOn = false;
                Component* raw = c.get();
                World::Guard(raw, "OnDisable", [raw] { raw->OnDisable(); });
            }
    }
}

// c must not be null. It is owned and in the list before the world hears of it; on a template
// nothing is announced.
Component* Object::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    components.push_back(std::move(c));
    if (world) world->ComponentAdded(raw);
    return raw;
}

Component* Object::GetComponentByType(const TypeInfo& type) const {
    for (auto& c : components)
        if (!c->destroyQueued && c->Type().IsA(type)) return c.get();
    return nullptr;
}

} // namespace engine
