#pragma once
// The world: open scenes, the virtual clock and the frame loop.
//
// One frame, Step(dt), runs (rules 2 and 3):
//   input systems -> first frames (OnStart) -> OnUpdate -> update systems ->
//   routines -> tween systems -> physics steps (OnPhysicsStep, then physics
//   systems with their contact events; 0.02 s each, as many as the frame's
//   scaled time holds) -> end-of-frame routines -> destroys and scene switches.
// Components created during a frame get their OnStart at the next first-frame
// point (before updates, before tweens, before each physics step).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {

enum class Phase { Input, Update, Tweens, PhysicsStep, EndOfFrame };

// An engine subsystem (tweens, physics, input, audio, animation) that the
// world runs at one or more phases of each frame.
class System {
public:
    virtual ~System() = default;
    virtual void Run(Phase phase, World& world) = 0;
    // Called at the end of a frame, before memory goes, for each destroyed object.
    virtual void ObjectDestroyed(Object& /*obj*/) {}
};

struct Clock {
    double time = 0;           // scaled game time since start
    double unscaledTime = 0;
    float deltaTime = 0;       // scaled, this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    long long frameCount = 0;
    double physicsAccumulator = 0;
    bool inPhysicsStep = false;
};

enum class LoadStatus { Pending, Succeeded, Failed };

// Progress of a scene load; done at the end of the frame that performs it.
struct SceneLoadOp {
    std::string name;
    LoadStatus status = LoadStatus::Pending;
    std::string error;
    Scene* scene = nullptr; // valid while the scene is loaded
    bool IsDone() const { return status != LoadStatus::Pending; }
};

// Builds a scene's objects by name: from data files, from code (tests).
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual bool HasScene(const std::string& name) const = 0;
    // Fills scene; on failure returns false with error set (what it built stays out).
    virtual bool BuildScene(const std::string& name, Scene& scene, std::string& error) = 0;
};

enum class LoadMode { Single, Additive };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in (the most recently made live one). Asking
    // before any world exists is a wiring fault and asserts (see assert.h).
    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // ---- time and frames
    const Clock& Time() const { return clock; }
    void SetTimeScale(float scale);
    float TimeScale() const { return clock.timeScale; }
    void SetFixedDeltaTime(float dt) { clock.fixedDeltaTime = dt; }
    void Step(float dt);

    // ---- objects
    // A new empty object, active, in the active scene or under parent.
    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    // A copy of a template (or of any object) with its components' fields;
    // references inside the copied tree point into the copy.
    Object* Instantiate(const Template& source, Object* parent = nullptr);
    Object* Instantiate(const Template& source, Vec3 worldPosition, Object* parent = nullptr);
    Object* Instantiate(const Object& source, Object* parent = nullptr);
    Object* Instantiate(const Object& source, Vec3 worldPosition, Object* parent = nullptr);
    // Destroys at the end of this frame, or at the end of the first frame
    // at least delay seconds (scaled) from now.
    void Destroy(Object* obj, float delay = 0);
    void Destroy(Component* c);
    // Moves a root object into the scene that survives scene changes.
    void KeepAcrossScenes(Object* obj);
    // While open (nestable), new objects get no hooks; on close every created
    // object's OnCreate runs, then OnEnable (rule 2). Code that can fail
    // between the two uses a ConstructionScope instead.
    void BeginConstruction();
    void EndConstruction();

    // ---- scenes
    void SetSceneLoader(SceneLoader* loader) { sceneLoader = loader; }
    SceneLoader* GetSceneLoader() const { return sceneLoader; }
    // Takes effect at the end of this frame. Single replaces every scene but
    // the kept one; Additive opens beside them and, with makeActive, becomes
    // the active scene (rule 9).
    std::shared_ptr<SceneLoadOp> LoadScene(const std::string& name, LoadMode mode = LoadMode::Single,
                                           bool makeActive = true);
    // An empty scene made at once (tests, code-built scenes).
    Scene& CreateScene(const std::string& name, bool makeActive = true);
    void UnloadScene(Scene* scene); // at the end of the frame
    Scene* ActiveScene() const { return activeScene; }
    void SetActiveScene(Scene* scene);
    Scene* FindScene(const std::string& name) const;
    std::vector<Scene*> Scenes() const; // loaded, in load order, the kept one first
    Scene& PersistentScene();

    // ---- finding
    Object* Find(const std::string& path) const; // from a root of any scene; active objects only
    Object* FindIncludingInactive(const std::string& path) const;
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindAllWithTag(const std::string& tag) const;
    // Components of a type (or deriving from it) in creation order. The
    // world keeps a list per type asked for, so a look-up a frame repeats
    // costs the matches, not a walk over every component.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // ---- systems
    template <class S> S* AddSystem(std::unique_ptr<S> s) {
        S* raw = s.get();
        systems.push_back(std::move(s));
        return raw;
    }
    // Systems stay until the world goes, so each type's first match is kept.
    template <class S> S* GetSystem() const {
        static constexpr char key = 0;
        if (auto it = systemOfType.find(&key); it != systemOfType.end()) return static_cast<S*>(it->second);
        for (auto& s : systems)
            if (auto* t = dynamic_cast<S*>(s.get())) {
                systemOfType.emplace(&key, t);
                return t;
            }
        return nullptr;
    }

    // ---- routines
    RoutineScheduler& Routines() { return routines; }

    // ---- quitting
    // Asks the program to end after this frame; NotifyQuit then runs every OnQuit.
    void Quit();
    void NotifyQuit();
    bool QuitRequested() const { return quitRequested; }
    bool IsQuitting() const { return quitting; }

    // Goes up whenever the hierarchy can have changed: an object made, moved,
    // re-ordered, shown or hidden, queued for destruction or gone; a
    // component added, enabled, disabled or gone; a scene opened or closed.
    // Whatever is worked out from the hierarchy (the drawing order) is kept
    // while it stays the same. No two worlds ever share a version.
    std::uint64_t StructureVersion() const { return structureVersion; }

    // ---- counts (for the robustness checks)
    size_t LiveObjectCount() const;
    size_t LiveComponentCount() const { return components.size(); }

    // Runs a hook with failures caught and logged (rule 12).
    static void Guard(Component* c, const char* hook, const std::function<void()>& fn);

private:
    friend class Object;
    friend class Component;
    friend class ConstructionScope;
    void RunPendingStarts();
    void RunSystems(Phase p);
    void EndFrame();
    void ProcessDestroys();
    void ProcessSceneRequests();
    void UnloadNow(std::vector<Scene*> leaving);
    void DestroyNow(Object* obj);
    void DestroyComponentNow(Component* c);
    void DetachAndFree(Object* obj);
    void LogOnce(bool& logged, const std::string& message);
    void StructureChanged();
    void Activated(std::vector<Component*>& newlyActive);
    void ComponentAdded(Component* c);
    void QueueStart(Component* c);
    void CollectTreeComponents(Object* o, std::vector<Component*>& out);
    Object* CloneTree(const Object& src, Object* parent, Scene* scene, CloneMap& map);
    Object* InstantiateImpl(const Object& source, const Vec3* worldPosition, Object* parent);
    Scene* DefaultScene();
    // The components that are a T, kept up to date from the first ask on.
    using TypeTest = bool (*)(const Component*);
    const std::vector<Component*>& ComponentsMatching(const void* key, TypeTest test) const;
    template <class Pred> void ForgetComponents(Pred gone);
    template <class T> const std::vector<Component*>& Candidates() const;

    Clock clock;
    std::uint64_t structureVersion = 0;
    std::vector<std::unique_ptr<Scene>> scenes; // [0] is the kept scene
    Scene* activeScene = nullptr;
    SceneLoader* sceneLoader = nullptr;
    std::vector<Component*> components; // every component on an object of this world, in creation order
    struct TypeList {
        TypeTest test;
        std::vector<Component*> members; // a subsequence of components
    };
    mutable std::unordered_map<const void*, TypeList> typeLists;
    std::vector<Component*> pendingStarts;
    struct DelayedDestroy { Handle<Object> obj; double at; };
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<Object*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    struct SceneRequest { std::string name; LoadMode mode; bool makeActive; std::shared_ptr<SceneLoadOp> op; };
    std::vector<SceneRequest> sceneRequests;
    std::vector<Scene*> unloadRequests;
    std::vector<std::unique_ptr<System>> systems;
    mutable std::unordered_map<const void*, System*> systemOfType; // S -> its first match, as found
    RoutineScheduler routines;
    int constructionDepth = 0;
    std::vector<Object*> constructed;
    bool quitRequested = false;
    bool quitting = false;
    World* previousCurrent = nullptr;
    bool loggedPhysicsCap = false;
    bool loggedEndOfFrameCap = false;
    bool loggedDestroyCap = false;
};

// A construction block (BeginConstruction) for the scope's lifetime. However
// the scope is left, exceptions included, the world's depth goes back to what
// the scope found, so a builder that throws, or that begins a block of its own
// and never ends it, cannot leave the world building for good (where no
// component would ever get its OnCreate again).
class ConstructionScope {
public:
    explicit ConstructionScope(World& world);
    ~ConstructionScope() { Close(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

    // Ends the block now, with any left open inside it. When it was the
    // outermost, every OnCreate of what was built runs, then every OnEnable.
    void Close();
    // Ends the block without a hook for what was built inside it; the caller
    // drops those objects (a scene that failed to load).
    void Abandon();

private:
    World& world;
    int depthFound;
    size_t constructedFound;
    bool open = true;
};

// Shorthands for game code, on the current world.
inline const Clock& Time() { return World::Current().Time(); }
inline float DeltaTime() { return World::Current().Time().deltaTime; }

namespace detail {
// One address per type, the same in every translation unit.
template <class T> inline constexpr char kTypeKey = 0;

template <class T> T* AsType(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c); // an interface beside Component
}

} // namespace detail

template <class T>
const std::vector<Component*>& World::Candidates() const {
    if constexpr (std::is_same_v<T, Component>) return components;
    else return ComponentsMatching(&detail::kTypeKey<T>, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (Component* c : Candidates<T>())
        if (!c->destroyQueued && (includeInactive || c->IsActiveAndEnabled())) return detail::AsType<T>(c);
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : Candidates<T>())
        if (!c->destroyQueued && (includeInactive || c->IsActiveAndEnabled())) out.push_back(detail::AsType<T>(c));
    return out;
}

} // namespace engine
