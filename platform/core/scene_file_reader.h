#pragma once
// Reads the objects of one scene or template file (docs/scene-files.md).
// Pass one builds every object, its components and template copies and reads
// the component fields; pass two (Finish) resolves references by path and
// checks wired events against their targets. Every fault goes to the report
// with the file and object path; what can be built is built.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/load_problem.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/type_info.h"

namespace engine {

class TemplateLibrary;
class World;

// Parses content JSON (comments allowed); false with a message naming line
// and column when the bytes are not JSON.
bool ParseContentJson(std::string_view bytes, nlohmann::json& out, std::string& error);

// Scene and template names become content paths: letters, digits, "_", "-",
// "." and "/" between non-empty parts; nothing that climbs out ("..").
bool IsValidContentName(const std::string& name, std::string& why);

// The "types" key of a scene or template file: a space name or a list of
// them. false with problem set when it is not that, or names a space no type
// is registered in (the spaces read are still given then).
bool ReadTypeSpaces(const nlohmann::json& value, const TypeRegistry& registry, std::vector<std::string>& out,
                    std::string& problem);

class SceneFileReader final : public FieldContext {
public:
    // templates may be null: then any use of a template is a problem.
    SceneFileReader(std::string file, const TypeRegistry& registry, TemplateLibrary* templates, LoadReport& report);
    ~SceneFileReader() override;
    SceneFileReader(const SceneFileReader&) = delete;
    SceneFileReader& operator=(const SceneFileReader&) = delete;

    // Builds each entry as a root object of world's active scene. The caller
    // keeps world's construction open so no hook runs before Finish.
    void ReadSceneObjects(const nlohmann::json& objects, World& world);
    // Builds the one root of a template into root, an object outside any
    // world named after the template (the entry may rename it).
    void ReadTemplateRoot(const nlohmann::json& entry, Object& root);
    // Resolves references and checks wiring; once, after reading.
    void Finish();
    // The type spaces whose short names the file writes (its "types").
    void SetTypeSpaces(std::vector<std::string> s) { spaces = std::move(s); }

    // FieldContext
    void Problem(const std::string& message) override;
    void ResolveObject(const nlohmann::json& ref, std::function<void(Object*)> assign) override;
    std::shared_ptr<const Template> LoadTemplate(const std::string& name) override;

private:
    struct Where {
        std::string path; // object path, empty for the file
        std::string what; // "Sprite.color", "position", ... prefixed to messages
    };
    struct PendingRef {
        std::string ref;
        std::function<void(Object*)> assign;
        Where where;
        bool cancelled = false;
    };
    struct WireCheck {
        std::string target, component, op;
        Where where;
    };
    using Scratch = std::vector<std::pair<const Component*, std::unique_ptr<Component>>>;

    Object* ReadObject(const nlohmann::json& j, Object* parent, const std::string& slot, int depth,
                       const std::string* defaultName = nullptr);
    Object* NewObject(const std::string& name, Object* parent);
    Object* DormantRoot(const std::string& name);
    Object* PlaceCopy(const Template& t, Object* parent);
    bool ReadProperty(Object& o, const std::string& key, const nlohmann::json& value);
    void ReadComponent(Object& o, const nlohmann::json& entry, size_t index);
    void ReadField(Component& c, const std::string& key, const nlohmann::json& value, Scratch& scratch);
    void ReadOverrides(Object& root, const nlohmann::json& overrides, const std::string& templateName);
    void CollectWires(const nlohmann::json& bindings);
    void CheckWire(const WireCheck& w);
    // The object at path, or nullptr with why; a found object may still come
    // with why set (an ambiguous path).
    Object* Lookup(const std::string& path, std::string& why) const;
    // Below from; shown is the path as written, for messages.
    static Object* WalkBelow(Object& from, const std::string& path, const std::string& shown, std::string& why);
    void ProblemAt(const std::string& path, const std::string& message);

    std::string file;
    const TypeRegistry& registry;
    std::vector<std::string> spaces;
    TemplateLibrary* templates;
    LoadReport& report;
    World* world = nullptr;          // scene files
    Object* templateRoot = nullptr;  // template files
    bool templateRootUsed = false;
    std::vector<Object*> roots;
    Where where;
    std::vector<PendingRef> pending;
    std::vector<WireCheck> wires;
    std::set<std::pair<const Component*, const FieldInfo*>> readFields;
};

} // namespace engine
