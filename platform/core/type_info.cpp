/*
 * Looks up component types and their parts by name at run time, and swaps references for their
 * copies after a tree is copied. TypeRegistry keeps pointers to TypeInfo objects it does not own,
 * so each one must outlive its use there. Short names go through Resolve, which tries the given
 * type spaces in order and falls back to Find.
 */
#include "platform/core/type_info.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include <string_view>

namespace engine {

Object* CloneMap::Map(Object* o) const {
    auto it = objects.find(o);
    // What lies outside the copied tree maps to itself, so references that lead out of the tree
    // are kept.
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
    // Compares addresses, not names, so a type counts as itself and as each of its bases.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

namespace detail {
std::string SourceFileShown(const char* file) {
    std::string f = file ? file : "";
    // Without a compiler cache the compiler sees absolute paths.
    const std::string_view root = MIREL_SOURCE_ROOT;
    // With root "/src", "/src/games/a.cpp" becomes "games/a.cpp"; the '/' test keeps "/src2/a.cpp"
    // whole.
    if (!root.empty() && f.starts_with(root) && f.size() > root.size() && f[root.size()] == '/')
        f.erase(0, root.size() + 1);
    while (f.starts_with("../") || f.starts_with("./")) f.erase(0, f.find('/') + 1);
    return f;
}
} // namespace detail

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(const TypeInfo& info) {
    auto [it, inserted] = types.emplace(info.fullName, &info);
    if (inserted || it->second == &info) return;
    // Adding the same clashing type again neither logs nor records it twice.
    for (const Clash& c : clashes)
        if (c.fullName == info.fullName && c.secondFile == info.definedIn) return;
    clashes.push_back({info.fullName, it->second->definedIn, info.definedIn});
    LogError("two component types are named " + info.fullName + ": " + it->second->definedIn + " and " +
             info.definedIn + " (the second is left out; give one of the games its own type space)");
}

const TypeInfo* TypeRegistry::Find(const std::string& fullName) const {
    auto it = types.find(fullName);
    return it == types.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Resolve(const std::string& name, const std::vector<std::string>& spaces) const {
    if (name.find('.') == std::string::npos)
        for (const std::string& space : spaces)
            if (const TypeInfo* t = Find(space + "." + name)) return t;
    return Find(name);
}

bool TypeRegistry::HasSpace(const std::string& space) const {
    // Keys are sorted, so the first one not below "farm." has that prefix if one does; the dot
    // keeps "farmer.Plot" from counting.
    auto it = types.lower_bound(space + ".");
    return it != types.end() && it->first.compare(0, space.size() + 1, space + ".") == 0;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, t] : types) out.push_back(t);
    return out;
}

} // namespace engine
