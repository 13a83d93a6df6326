#include "platform/core/template_tree.h"

#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace engine {

// Object offers no way yet to hang a child under an object outside a world
// (World::CreateObject and Object::SetParent both need a scene). Until it
// does, the two fields are reached through the one access path C++ leaves
// open: naming a private member in an explicit template instantiation.
// Replace with a public Object call once the object model offers one.
namespace {
template <class Tag, typename Tag::Type member>
struct Expose {
    friend typename Tag::Type Member(Tag) { return member; }
};
struct ChildrenTag {
    using Type = std::vector<std::unique_ptr<Object>> Object::*;
    friend Type Member(ChildrenTag);
};
struct ParentTag {
    using Type = Object* Object::*;
    friend Type Member(ParentTag);
};
template struct Expose<ChildrenTag, &Object::children>;
template struct Expose<ParentTag, &Object::parent>;
} // namespace

void AdoptDormantChild(Object& parent, std::unique_ptr<Object> child) {
    if (!child) return;
    if (parent.GetWorld() || child->GetWorld() || child->Parent()) {
        LogError("cannot adopt " + child->Path() + " under " + parent.Path() + ": only dormant trees take children this way");
        return;
    }
    child.get()->*Member(ParentTag{}) = &parent;
    (parent.*Member(ChildrenTag{})).push_back(std::move(child));
}

static std::unique_ptr<Object> CopyNode(const Object& src, CloneMap& map);

static void CopyContents(Object& o, const Object& src, CloneMap& map) {
    o.SetTag(src.Tag());
    o.SetActive(src.ActiveSelf());
    o.SetLocalPosition(src.LocalPosition());
    o.SetLocalRotation(src.LocalRotation());
    o.SetLocalScale(src.LocalScale());
    map.objects[&src] = &o;
    for (auto& sc : src.Components()) {
        const TypeInfo& t = sc->Type();
        if (!t.create) {
            LogError("component " + t.name + " on " + src.Path() + " cannot be copied");
            continue;
        }
        std::unique_ptr<Component> copy = t.create();
        for (auto& f : t.fields) f.copy(*sc, *copy);
        copy->SetEnabled(sc->Enabled());
        map.components[sc.get()] = copy.get();
        o.AddComponent(std::move(copy));
    }
    for (auto& child : src.Children())
        if (!child->DestroyQueued()) AdoptDormantChild(o, CopyNode(*child, map));
}

static std::unique_ptr<Object> CopyNode(const Object& src, CloneMap& map) {
    auto o = std::make_unique<Object>(src.Name());
    CopyContents(*o, src, map);
    return o;
}

static void RemapCopies(const CloneMap& map) {
    for (auto& [from, to] : map.components)
        for (auto& f : to->Type().fields) f.remap(*to, map);
}

std::unique_ptr<Object> CopyDormantTree(const Object& source, CloneMap& map) {
    auto root = CopyNode(source, map);
    RemapCopies(map);
    return root;
}

void CopyDormantInto(Object& dest, const Object& source, CloneMap& map) {
    CopyContents(dest, source, map);
    RemapCopies(map);
}

void DropTemplateReferences(Object& root) {
    for (auto& c : root.Components()) {
        const TypeInfo& t = c->Type();
        std::unique_ptr<Component> fresh;
        for (auto& f : t.fields) {
            if (f.typeName != "template" && f.typeName != "list<template>") continue;
            if (!fresh && t.create) fresh = t.create();
            if (fresh) f.copy(*fresh, *c);
        }
    }
    for (auto& child : root.Children()) DropTemplateReferences(*child);
}

} // namespace engine
