#pragma once
// Run-time description of a component type: its class name, how to make one,
// its data fields (name, type, default) and the named operations it declares.
// The scene loader fills fields by name, templates are copied field by field,
// and wired events and named operations reach components through this.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/op_arg.h"

namespace engine {

class Component;
class Object;
class Template;

// What a field reader may ask of whoever is loading: the scene loader
// implements it, tests may implement a small one.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Reports a bad value for the field being read; the loader adds file and object path.
    virtual void Problem(const std::string& message) = 0;
    // Resolves an object reference once every object of the file exists. The
    // callback gets nullptr for a dangling reference (already reported).
    virtual void ResolveObject(const nlohmann::json& ref, std::function<void(Object*)> assign) = 0;
    // A template by name, loaded once; nullptr (reported) when it cannot be had.
    virtual std::shared_ptr<const Template> LoadTemplate(const std::string& name) = 0;
};

// Maps the objects and components of a copied hierarchy onto their copies, so
// references inside a template point into the new copy.
struct CloneMap {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
    Object* Map(Object* o) const;
    Component* Map(Component* c) const;
};

struct FieldInfo {
    std::string name;
    std::string typeName; // for listings, e.g. "float", "list<object>"
    std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<void(const Component&, nlohmann::json&)> write;
    std::function<void(const Component& from, Component& to)> copy;
    std::function<void(Component&, const CloneMap&)> remap;
    std::string defaultText; // the default value as JSON text
};

using OperationFn = std::function<void(Component&, const OpArg&)>;

struct TypeInfo {
    std::string name;     // the class name, e.g. "ThungRac"
    std::string space;    // the game's type space, e.g. "farm"; empty for the engine, shell, toolkit...
    std::string fullName; // what scene data names it by: "farm.ThungRac", or the name when there is no space
    std::string definedIn; // the source file that defines it, for messages about clashes
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types
    std::vector<FieldInfo> fields;                      // base fields first
    std::map<std::string, OperationFn> operations;      // base ones included

    const FieldInfo* FindField(const std::string& n) const;
    const OperationFn* FindOperation(const std::string& n) const;
    bool IsA(const TypeInfo& other) const;
};

// Every component type that scene data may name is registered here by its
// full name; each module offers a Register...Types() function. A game's
// types live in its type space ("farm.ThungRac"), so two games may each have
// a class of the same name; a file names the spaces it uses ("types") and
// then writes the short names (docs/scene-files.md).
class TypeRegistry {
public:
    static TypeRegistry& Global();
    // A second, different type under a full name already taken is a clash:
    // logged as an error naming both files, kept in Clashes(), and left out.
    void Add(const TypeInfo& info);
    // By full name only.
    const TypeInfo* Find(const std::string& fullName) const;
    // As a file that uses the given spaces writes it: a full name as it
    // stands; a short one in each of the spaces first, then among the types
    // of no space.
    const TypeInfo* Resolve(const std::string& name, const std::vector<std::string>& spaces) const;
    bool HasSpace(const std::string& space) const;
    std::vector<const TypeInfo*> All() const;

    struct Clash {
        std::string fullName, firstFile, secondFile;
    };
    const std::vector<Clash>& Clashes() const { return clashes; }

private:
    std::map<std::string, const TypeInfo*> types;
    std::vector<Clash> clashes;
};

} // namespace engine
