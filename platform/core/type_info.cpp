#include "platform/core/type_info.h"

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace engine {

Object* CloneMap::Map(Object* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
}

Component* CloneMap::Map(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationFn* TypeInfo::FindOperation(const std::string& n) const {
    auto it = operations.find(n);
    return it == operations.end() ? nullptr : &it->second;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(const TypeInfo& info) {
    auto [it, inserted] = types.emplace(info.name, &info);
    if (!inserted && it->second != &info) LogError("two component types are named " + info.name);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, t] : types) out.push_back(t);
    return out;
}

} // namespace engine
