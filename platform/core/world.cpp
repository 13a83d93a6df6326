/*
 * Runs a world of scenes, objects and components one frame at a time. Step sets the clock, runs
 * starts, updates, routines, tweens and fixed physics steps, and leaves queued destroys and scene
 * changes to EndFrame, so hooks earlier in the frame do not lose objects under them. Instantiating
 * and scene loading open a construction block that holds back OnCreate and OnEnable until the tree
 * is whole; Activated then runs them and queues OnStart. The lists components, typeLists and
 * pendingStarts hold raw pointers and must be purged before a component's memory goes.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/core/assert.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace engine {

namespace {
World* gCurrent = nullptr;

// Limits that keep one frame finite; each logs once per world when reached.
constexpr int kMaxPhysicsStepsPerFrame = 50;
constexpr int kMaxEndOfFramePasses = 8;
constexpr int kMaxDestroyRounds = 16;
} // namespace

World::World() {
    StructureChanged();
    previousCurrent = gCurrent;
    gCurrent = this;
    // The persistent scene is made first and stays at index 0, where PersistentScene and
    // KeepAcrossScenes look for it.
    auto kept = std::make_unique<Scene>(*this, "KeepAcrossScenes");
    kept->persistent = true;
    scenes.push_back(std::move(kept));
}

World::~World() {
    quitting = true;
    // Routines go before the objects they may belong to, and all objects go while every Scene
    // still exists.
    routines.Clear();
    // Free every scene's objects; hooks do not run while a world is torn down.
    for (auto& s : scenes) s->roots.clear();
    scenes.clear();
    components.clear();
    typeLists.clear();
    systemOfType.clear();
    systems.clear();
    // Only the current world hands the place back; destroying another one leaves gCurrent alone.
    if (gCurrent == this) gCurrent = previousCurrent;
}

namespace {
std::atomic<std::uint64_t> gStructureSerial{0};
} // namespace

// From one count for every world, so a cache kept for one world is never
// taken as current for another made at the same address.
void World::StructureChanged() { structureVersion = ++gStructureSerial; }

World& World::Current() {
    if (gCurrent) return *gCurrent;
    ENGINE_ASSERT(gCurrent, "World::Current() before any World");
    // A shipped build goes on in one spare world, made the first time and
    // kept for the rest of the run, so the caller still gets somewhere to work.
    static World* spare = new World();
    // The constructor makes the spare current the first time; this call matters when gCurrent is
    // null again later.
    spare->MakeCurrent();
    return *spare;
}

World* World::CurrentOrNull() { return gCurrent; }
void World::MakeCurrent() { gCurrent = this; }

// Keeps an exception in one component's hook from ending the frame for the rest: it is logged with
// the hook and type name, and the caller goes on.
void World::Guard(Component* c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogError(std::string(hook) + " of " + (c ? c->Type().name : std::string("?")) + " on " +
                 (c && c->OwnerOrNull() ? c->GetObject().Path() : std::string("?")) + " failed: " + e.what());
    } catch (...) {
        LogError(std::string(hook) + " of " + (c ? c->Type().name : std::string("?")) + " failed");
    }
}

void World::SetTimeScale(float scale) {
    if (!(scale >= 0)) scale = 0; // NaN and negatives stop time rather than run it backwards
    clock.timeScale = scale;
}

// ---- frame ------------------------------------------------------------

void World::RunSystems(Phase p) {
    // The size is read again each time round, so a system added during Run is reached in the same
    // phase.
    for (size_t i = 0; i < systems.size(); ++i) {
        try {
            systems[i]->Run(p, *this);
        } catch (const std::exception& e) {
            LogError(std::string("an engine system failed: ") + e.what());
        }
    }
}

void World::QueueStart(Component* c) {
    // The pendingStart flag keeps a component from standing in the list twice, and started keeps
    // OnStart from running again after a disable and enable.
    if (c->pendingStart || c->started) return;
    c->pendingStart = true;
    pendingStarts.push_back(c);
}

void World::RunPendingStarts() {
    // OnStart may activate more components; they start in this same pass.
    for (size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* c = pendingStarts[i];
        if (!c) continue;
        c->pendingStart = false;
        if (c->started || c->destroyQueued || !c->IsActiveAndEnabled()) continue; // re-queued when enabled again
        // Set before the hook runs, so an OnStart that throws or re-enables its own component is
        // not run a second time.
        c->started = true;
        Guard(c, "OnStart", [c] { c->OnStart(); });
    }
    pendingStarts.clear();
}

void World::Step(float dt) {
    // Written as a negated test so that NaN, which fails every comparison, becomes 0 as negative
    // values do.
    if (!(dt >= 0)) dt = 0;
    World* before = gCurrent;
    gCurrent = this;
    clock.frameCount++;
    clock.unscaledDeltaTime = dt;
    // Scaled and unscaled time part here: with dt 0.02 and timeScale 0.5, time grows by 0.01 and
    // unscaledTime by 0.02.
    clock.deltaTime = dt * clock.timeScale;
    clock.unscaledTime += dt;
    clock.time += clock.deltaTime;

    RunSystems(Phase::Input);
    RunPendingStarts();

    // The count is taken first, so components added by an OnUpdate wait for the next frame; the
    // second bound covers a list that got shorter meanwhile.
    size_t n = components.size();
    for (size_t i = 0; i < n && i < components.size(); ++i) {
        Component* c = components[i];
        if (c->started && !c->destroyQueued && c->IsActiveAndEnabled()) Guard(c, "OnUpdate", [c] { c->OnUpdate(); });
    }
    RunSystems(Phase::Update);

    routines.RunFrame(clock.time, clock.unscaledTime, clock.frameCount);
    // Starts run again after routines and after tweens, so a component made by either gets its
    // OnStart within this frame.
    RunPendingStarts();
    RunSystems(Phase::Tweens);
    RunPendingStarts();

    clock.physicsAccumulator += clock.deltaTime;
    const double step = clock.fixedDeltaTime;
    int steps = 0;
    // Runs as many whole steps as the gathered time holds: a step of 0.02 and 0.05 gathered give
    // two steps and leave 0.01 for later frames. The small tolerance keeps rounding from delaying
    // a step that is due, and the test for step > 0 avoids a loop that would take nothing off.
    while (step > 0 && clock.physicsAccumulator + 1e-7 >= step) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            // A huge frame (a stall, a debugger) does not queue steps forever:
            // the time beyond the limit is dropped.
            clock.physicsAccumulator = 0;
            LogOnce(loggedPhysicsCap, "physics: a frame held more than " + std::to_string(kMaxPhysicsStepsPerFrame) +
                                          " steps; the time beyond them is dropped");
            break;
        }
        ++steps;
        clock.physicsAccumulator -= step;
        clock.inPhysicsStep = true;
        size_t m = components.size();
        for (size_t i = 0; i < m && i < components.size(); ++i) {
            Component* c = components[i];
            if (c->started && !c->destroyQueued && c->IsActiveAndEnabled())
                Guard(c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); });
        }
        RunSystems(Phase::PhysicsStep);
        clock.inPhysicsStep = false;
        // Components made in one step start before the next, and m is counted anew, so they can
        // take part in that next step.
        RunPendingStarts();
    }
    // The tolerance above can let a step take slightly more than was gathered, which leaves a tiny
    // negative rest.
    if (clock.physicsAccumulator < 0) clock.physicsAccumulator = 0;

    // End-of-frame routines run before EndFrame, so they still find the objects that were queued
    // for destruction during this frame.
    routines.RunEndOfFrame(clock.time, clock.unscaledTime, clock.frameCount);
    EndFrame();
    RunSystems(Phase::EndOfFrame);
    // Stepping a world inside another's hook gives the outer one its place back; if none was
    // current, this one stays current.
    gCurrent = before ? before : this;
}

void World::EndFrame() {
    // Destroys first, then scene switches; each may queue more of the other.
    for (int pass = 0; pass < kMaxEndOfFramePasses; ++pass) {
        ProcessDestroys();
        // Read after the destroys, whose hooks may ask for scenes. A pass that had scene work is
        // followed by another, since loading or unloading may have queued more; without such work
        // the queues are left filled only when ProcessDestroys reached its round limit.
        bool hadScenes = !sceneRequests.empty() || !unloadRequests.empty();
        ProcessSceneRequests();
        if (!hadScenes && destroyQueue.empty() && componentDestroyQueue.empty()) return;
    }
    if (!destroyQueue.empty() || !componentDestroyQueue.empty() || !sceneRequests.empty() || !unloadRequests.empty())
        LogOnce(loggedEndOfFrameCap, "end of frame: destroys and scene loads were still queuing more after " +
                                         std::to_string(kMaxEndOfFramePasses) +
                                         " passes; the rest waits for the next frame");
}

void World::LogOnce(bool& logged, const std::string& message) {
    if (logged) return;
    logged = true;
    LogWarning(message + " (said once)");
}

// ---- activation -------------------------------------------------------

void World::CollectTreeComponents(Object* o, std::vector<Component*>& out) {
    // Stops at an inactive or destroyed object and leaves out everything below it. Parents are
    // listed before children, which sets the order of the hooks in Activated.
    if (!o->activeInHierarchy || o->destroyQueued) return;
    for (auto& c : o->components) out.push_back(c.get());
    for (auto& child : o->children) CollectTreeComponents(child.get(), out);
}

// Runs OnCreate over the whole batch before the OnEnable pass, so an OnEnable can rely on its
// active neighbours having been created. Hooks may deactivate or destroy others in the batch, so
// each entry is held by handle and its state is checked again just before its own hook.
void World::Activated(std::vector<Component*>& list) {
    std::vector<Handle<Component>> handles(list.begin(), list.end());
    for (auto& h : handles) {
        Component* c = h.Get();
        // The enabled flag is not asked here: a disabled component on an active object still gets
        // OnCreate, and only OnEnable waits.
        if (!c || c->created || c->destroyQueued || !c->owner->activeInHierarchy) continue;
        c->created = true;
        Guard(c, "OnCreate", [c] { c->OnCreate(); });
    }
    for (auto& h : handles) {
        Component* c = h.Get();
        if (!c || c->destroyQueued || !c->enabled || c->enabledHookOn || !c->owner->activeInHierarchy) continue;
        if (!c->created) { // activated by another's OnCreate before its own
            c->created = true;
            Guard(c, "OnCreate", [c] { c->OnCreate(); });
        }
        // Records that OnEnable is owed an OnDisable; the destroy code calls OnDisable only while
        // this is set.
        c->enabledHookOn = true;
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
        if (!c->started) QueueStart(c);
    }
}

// The first call for a key scans all components; after that ComponentAdded and ForgetComponents
// keep the list current. The caller gets the live list, so adding a matching component while
// looping over it changes it under the loop. The test must always be the same for one key, because
// only the first is kept.
const std::vector<Component*>& World::ComponentsMatching(const void* key, TypeTest test) const {
    auto [it, made] = typeLists.try_emplace(key, TypeList{test, {}});
    if (made)
        for (Component* c : components)
            if (test(c)) it->second.members.push_back(c);
    return it->second.members;
}

template <class Pred>
void World::ForgetComponents(Pred gone) {
    // Must run while the components are still allocated, since the predicate reads them. The
    // version rises only if something was really removed.
    if (std::erase_if(components, gone) > 0) StructureChanged();
    for (auto& [key, list] : typeLists) std::erase_if(list.members, gone);
}

void World::ComponentAdded(Component* c) {
    StructureChanged();
    components.push_back(c);
    for (auto& [key, list] : typeLists)
        if (list.test(c)) list.members.push_back(c);
    Object* o = c->owner;
    // Inside a construction block the hooks wait for EndConstruction; on an inactive object they
    // wait until it is activated.
    if (o->pendingConstruction || !o->activeInHierarchy) return;
    std::vector<Component*> one{c};
    Activated(one);
}

void World::BeginConstruction() { ++constructionDepth; }

void World::EndConstruction() {
    // An end without a begin is ignored, and an inner block only lowers the depth; the outermost
    // end does the work below.
    if (constructionDepth == 0) return;
    if (--constructionDepth > 0) return;
    StructureChanged();
    std::vector<Object*> roots;
    // Taken out of the member first, so hooks that open a construction block of their own fill a
    // fresh list.
    roots.swap(constructed);
    std::function<void(Object*)> clear = [&](Object* o) {
        o->pendingConstruction = false;
        for (auto& c : o->children) clear(c.get());
    };
    std::vector<Handle<Object>> live;
    for (Object* r : roots) {
        clear(r);
        live.emplace_back(r);
    }
    std::vector<Component*> newlyActive;
    for (auto& h : live) {
        Object* r = h.Get();
        if (!r) continue;
        bool parentActive = r->parent ? r->parent->activeInHierarchy : true;
        // Set to false first so that UpdateActiveInHierarchy works out the whole subtree from the
        // parent's state and not from a leftover value.
        r->activeInHierarchy = false;
        r->UpdateActiveInHierarchy(parentActive);
        CollectTreeComponents(r, newlyActive);
    }
    // One call for all roots, so every tree built in the block has its OnCreate pass before the
    // OnEnable pass begins.
    Activated(newlyActive);
}

// Remembers the depth and the number of waiting roots found on entry, so that Close and Abandon
// can return to them whatever the code inside did.
ConstructionScope::ConstructionScope(World& w)
    : world(w), depthFound(w.constructionDepth), constructedFound(w.constructed.size()) {
    w.BeginConstruction();
}

void ConstructionScope::Close() {
    if (!open) return;
    open = false;
    if (world.constructionDepth <= depthFound) return; // a stray EndConstruction closed it already
    // With depthFound 1 the scope raises the depth to 2, and a forgotten begin inside makes it 3;
    // setting it to 2 here lets EndConstruction bring it back to 1.
    world.constructionDepth = depthFound + 1;         // blocks begun inside and left open end with this one
    world.EndConstruction();
}

void ConstructionScope::Abandon() {
    if (!open) return;
    open = false;
    // Takes the smaller value, so the depth is not raised again if blocks were already closed
    // further than this scope began.
    world.constructionDepth = std::min(world.constructionDepth, depthFound);
    // Drops the roots listed since the scope opened, because the caller is about to free them and
    // EndConstruction would otherwise reach them.
    if (world.constructed.size() > constructedFound) world.constructed.resize(constructedFound);
}

// ---- objects ----------------------------------------------------------

Scene* World::DefaultScene() {
    // Uses the active scene, else adopts the first open one that is not persistent, else makes
    // "Untitled", which becomes active because no other is.
    if (activeScene) return activeScene;
    for (auto& s : scenes)
        if (!s->persistent && !s->unloading) return activeScene = s.get();
    return &CreateScene("Untitled");
}

Object* World::CreateObject(const std::string& name, Object* parent) {
    auto obj = std::make_unique<Object>(name);
    Object* raw = obj.get();
    raw->world = this;
    StructureChanged();
    if (parent) {
        raw->parent = parent;
        raw->scene = parent->scene;
        parent->children.push_back(std::move(obj));
    } else {
        Scene* s = DefaultScene();
        raw->scene = s;
        s->roots.push_back(std::move(obj));
    }
    if (constructionDepth > 0) {
        // Only the top of a new tree is listed. An object under a parent that is itself pending is
        // reached through that parent, and listing it too would process it twice.
        if (!parent || !parent->pendingConstruction) constructed.push_back(raw);
        raw->pendingConstruction = true;
    } else {
        raw->activeInHierarchy = parent ? parent->activeInHierarchy : true;
    }
    return raw;
}

// Copies one object and its subtree in source order, filling map as it goes. It must run inside a
// construction block, which InstantiateImpl opens, because the components it adds are to get no
// hooks until references are remapped.
Object* World::CloneTree(const Object& src, Object* parent, Scene* scene, CloneMap& map) {
    Object* o;
    if (parent) {
        o = CreateObject(src.name, parent);
    } else {
        // A root with no parent skips CreateObject, which would put it in the default scene, so
        // the steps for the given scene and the pending state are done here.
        auto obj = std::make_unique<Object>(src.name);
        o = obj.get();
        o->world = this;
        o->scene = scene;
        o->pendingConstruction = true;
        StructureChanged();
        scene->roots.push_back(std::move(obj));
        constructed.push_back(o);
    }
    o->tag = src.tag;
    o->activeSelf = src.activeSelf;
    o->localPosition = src.localPosition;
    o->localRotation = src.localRotation;
    o->localScale = src.localScale;
    map.objects[&src] = o;
    for (auto& sc : src.components) {
        const TypeInfo& t = sc->Type();
        if (!t.create) {
            LogError("component " + t.name + " on " + src.Path() + " cannot be copied");
            continue;
        }
        std::unique_ptr<Component> copy = t.create();
        for (auto& f : t.fields) f.copy(*sc, *copy);
        // Written straight to the field before the component has an owner, so copying the flag
        // runs no enable hook.
        copy->enabled = sc->enabled;
        map.components[sc.get()] = copy.get();
        o->AddComponent(std::move(copy));
    }
    for (auto& child : src.children)
        if (!child->destroyQueued) CloneTree(*child, o, scene, map);
    return o;
}

Object* World::InstantiateImpl(const Object& source, const Vec3* worldPosition, Object* parent) {
    ConstructionScope construction(*this);
    CloneMap map;
    Scene* scene = parent ? parent->scene : DefaultScene();
    Object* root = CloneTree(source, parent, scene, map);
    if (parent && !parent->pendingConstruction &&
        std::find(constructed.begin(), constructed.end(), root) == constructed.end())
        constructed.push_back(root);
    // Needs the finished map: a field may name an object that is copied later than its own
    // component. Until this runs, copied references still point into the source tree.
    for (auto& [from, to] : map.components)
        for (auto& f : to->Type().fields) f.remap(*to, map);
    // Placed after parenting but before Close, so OnCreate and OnEnable already see the final
    // position.
    if (worldPosition) root->SetPosition(*worldPosition);
    construction.Close();
    return root;
}

Object* World::Instantiate(const Template& t, Object* parent) { return InstantiateImpl(t.Root(), nullptr, parent); }
Object* World::Instantiate(const Template& t, Vec3 p, Object* parent) { return InstantiateImpl(t.Root(), &p, parent); }
Object* World::Instantiate(const Object& s, Object* parent) { return InstantiateImpl(s, nullptr, parent); }
Object* World::Instantiate(const Object& s, Vec3 p, Object* parent) { return InstantiateImpl(s, &p, parent); }

void World::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyQueued || obj->world != this) return;
    if (delay > 0) {
        // The due time is in scaled time, so a delayed destroy waits while timeScale is 0. The
        // object is not marked yet and can still be destroyed earlier.
        delayedDestroys.push_back({Handle<Object>(obj), clock.time + delay});
        return;
    }
    obj->destroyQueued = true;
    StructureChanged();
    destroyQueue.push_back(obj);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyQueued || !c->owner || c->owner->world != this) return;
    c->destroyQueued = true;
    StructureChanged();
    componentDestroyQueue.push_back(c);
}

void World::KeepAcrossScenes(Object* obj) {
    if (!obj || obj->world != this) return;
    // A child cannot change scene alone, so its whole tree is kept.
    if (obj->parent) obj = obj->Root();
    Scene* kept = scenes[0].get();
    if (obj->scene == kept) return;
    auto& list = obj->scene->roots;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == obj) {
            // Ownership is taken out before the erase, which would otherwise free the tree along
            // with its slot.
            auto self = std::move(*it);
            list.erase(it);
            kept->roots.push_back(std::move(self));
            obj->SetSceneRecursive(kept);
            StructureChanged();
            return;
        }
}

// Runs the disable and destroy hooks of a subtree (children first), kills its
// routines, and tells the systems; memory goes in DetachAndFree.
void World::DestroyNow(Object* obj) {
    // Marks the whole subtree, which is how ForgetComponents later finds the components to drop.
    obj->destroyQueued = true;
    StructureChanged();
    for (auto& child : obj->children) DestroyNow(child.get());
    for (auto& c : obj->components) {
        Component* raw = c.get();
        raw->destroyQueued = true;
        if (raw->enabledHookOn) {
            raw->enabledHookOn = false;
            Guard(raw, "OnDisable", [raw] { raw->OnDisable(); });
        }
    }
    // All of the object's OnDisable hooks are done by now, so each OnDestroy finds it inactive.
    obj->activeInHierarchy = false;
    for (auto& c : obj->components) {
        Component* raw = c.get();
        // A component that never had OnCreate gets no OnDestroy, and none run here once the world
        // is quitting.
        if (raw->created && !quitting) Guard(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
        routines.KillOwnedBy(raw);
    }
    for (auto& s : systems) s->ObjectDestroyed(*obj);
}

// Empties every handle to the subtree and its components before its memory goes.
static void MarkTreeGone(Object& o) {
    o.MarkGone();
    for (auto& c : o.Components()) c->MarkGone();
    for (auto& child : o.Children()) MarkTreeGone(*child);
}

void World::DetachAndFree(Object* obj) {
    MarkTreeGone(*obj);
    auto& list = obj->parent ? obj->parent->children : obj->scene->roots;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == obj) {
            list.erase(it); // frees the subtree
            return;
        }
}

// Runs the hooks only; ProcessDestroys frees the component after it has left the world's lists.
void World::DestroyComponentNow(Component* c) {
    StructureChanged();
    if (c->enabledHookOn) {
        c->enabledHookOn = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->created) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    routines.KillOwnedBy(c);
}

void World::ProcessDestroys() {
    // Due entries move into the ordinary queue, then leave the list with those whose object is
    // gone or already queued. The tolerance keeps rounding from holding one back a frame: a delay
    // of 0.5 set at time 2.0 falls due at 2.5.
    for (auto& d : delayedDestroys)
        if (d.obj && clock.time + 1e-6 >= d.at) Destroy(d.obj.Get());
    std::erase_if(delayedDestroys, [this](const DelayedDestroy& d) {
        return !d.obj || d.obj->destroyQueued || clock.time + 1e-6 >= d.at;
    });

    // Hooks may destroy more; those go in the next round.
    for (int round = 0; !destroyQueue.empty() || !componentDestroyQueue.empty(); ++round) {
        if (round == kMaxDestroyRounds) {
            LogOnce(loggedDestroyCap, "destroy: OnDestroy hooks were still destroying more after " +
                                          std::to_string(kMaxDestroyRounds) +
                                          " rounds; the rest goes in the next pass");
            break;
        }
        // Works on handles because freeing one object may free another in the same batch. Both
        // queues are emptied before the hooks run, so what the hooks destroy is kept apart for the
        // next round.
        std::vector<Handle<Object>> objs(destroyQueue.begin(), destroyQueue.end());
        std::vector<Handle<Component>> comps(componentDestroyQueue.begin(), componentDestroyQueue.end());
        destroyQueue.clear();
        componentDestroyQueue.clear();

        for (auto& h : objs)
            if (Object* o = h.Get()) DestroyNow(o);
        // A component whose owner is also being destroyed gets its hooks through DestroyNow on
        // that owner, so it is passed over here.
        for (auto& h : comps)
            if (Component* c = h.Get(); c && !c->owner->destroyQueued) DestroyComponentNow(c);

        // All raw pointers must leave the world's lists before the two loops below release memory.
        ForgetComponents([](Component* c) { return c->destroyQueued; });
        std::erase_if(pendingStarts, [](Component* c) { return c->destroyQueued; });

        for (auto& h : comps) {
            Component* c = h.Get();
            if (!c || c->owner->destroyQueued) continue; // goes with its object
            c->MarkGone();
            auto& list = c->owner->components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (auto& h : objs) {
            Object* o = h.Get();
            if (!o) continue;
            bool underDestroyed = false; // a destroyed ancestor frees this one with it
            // If A and its child B are both queued, B is skipped here and goes when A is erased;
            // freeing B through its own handle as well would be wasted work.
            for (Object* p = o->parent; p; p = p->parent) underDestroyed |= p->destroyQueued;
            if (!underDestroyed) DetachAndFree(o);
        }
    }
}

void World::Quit() { quitRequested = true; }

void World::NotifyQuit() {
    if (quitting) return;
    // Makes a second call do nothing, and stops DestroyNow from calling OnDestroy from here on.
    quitting = true;
    std::vector<Handle<Component>> live(components.begin(), components.end());
    for (auto& h : live)
        if (Component* c = h.Get(); c && c->created) Guard(c, "OnQuit", [c] { c->OnQuit(); });
}

// ---- scenes -----------------------------------------------------------

Scene& World::CreateScene(const std::string& name, bool makeActive) {
    scenes.push_back(std::make_unique<Scene>(*this, name));
    StructureChanged();
    Scene& s = *scenes.back();
    // The first scene becomes active even when the caller did not ask for it, so new objects have
    // somewhere to go.
    if (makeActive || !activeScene) activeScene = &s;
    return s;
}

Scene& World::PersistentScene() { return *scenes[0]; }

void World::SetActiveScene(Scene* scene) {
    if (scene && !scene->persistent) activeScene = scene;
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : scenes)
        if (s->name == name && !s->persistent && !s->unloading) return s.get();
    return nullptr;
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes)
        if (!s->unloading) out.push_back(s.get());
    return out;
}

std::shared_ptr<SceneLoadOp> World::LoadScene(const std::string& name, LoadMode mode, bool makeActive) {
    // The request and the caller share this object. Nothing is loaded yet; ProcessSceneRequests
    // sets its status to Succeeded or Failed at the end of a frame.
    auto op = std::make_shared<SceneLoadOp>();
    op->name = name;
    sceneRequests.push_back({name, mode, makeActive, op});
    return op;
}

void World::UnloadScene(Scene* scene) {
    if (scene && !scene->persistent) unloadRequests.push_back(scene);
}

// Destroys the given scenes' objects with their hooks, then drops the scenes.
void World::UnloadNow(std::vector<Scene*> leaving) {
    if (leaving.empty()) return; // most frames: no pass over every component
    StructureChanged();
    for (Scene* s : leaving) {
        // The scene may have gone since the request was queued, so the pointer is only compared
        // with the open scenes before it is read. A scene listed twice is skipped the second time
        // through its unloading flag.
        bool live = false;
        for (auto& own : scenes) live |= own.get() == s;
        if (!live || s->unloading || s->persistent) continue;
        s->unloading = true;
        for (auto& root : s->roots)
            if (!root->destroyQueued) DestroyNow(root.get());
    }
    ForgetComponents([](Component* c) { return c->destroyQueued; });
    std::erase_if(pendingStarts, [](Component* c) { return c->destroyQueued; });
    for (auto it = scenes.begin(); it != scenes.end();) {
        if (!(*it)->unloading) {
            ++it;
            continue;
        }
        Scene* s = it->get();
        for (auto& root : s->roots) MarkTreeGone(*root);
        // Otherwise DefaultScene would go on handing out a scene that is freed on the next line.
        if (activeScene == s) activeScene = nullptr;
        it = scenes.erase(it);
    }
}

void World::ProcessSceneRequests() {
    std::vector<Scene*> unloads;
    // Both queues are swapped out, so requests made by hooks during this call wait for the next
    // pass of EndFrame.
    unloads.swap(unloadRequests);
    std::vector<SceneRequest> requests;
    requests.swap(sceneRequests);
    UnloadNow(unloads);

    for (auto& r : requests) {
        if (!sceneLoader || !sceneLoader->HasScene(r.name)) {
            r.op->status = LoadStatus::Failed;
            r.op->error = "no scene named " + r.name;
            LogError("scene " + r.name + " cannot be loaded: it does not exist");
            continue;
        }
        // Build first: a scene that fails to build leaves the open scenes as they were.
        Scene& s = CreateScene(r.name, false);
        Scene* previousActive = activeScene;
        activeScene = &s; // objects made while loading go into the new scene
        // Holds back the new scene's hooks until its objects all exist and, for a Single load,
        // until the old scenes have run their destroy hooks.
        ConstructionScope construction(*this);
        std::string error;
        bool ok = false;
        try {
            ok = sceneLoader->BuildScene(r.name, s, error);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "the scene loader failed";
        }
        if (!ok) {
            // Comes first, so the construction list no longer names roots that are freed below.
            construction.Abandon();
            // The predicate reads each component's owner, so this must happen before the roots are
            // cleared.
            ForgetComponents([&s](Component* c) { return c->owner->scene == &s; });
            s.roots.clear();
            scenes.pop_back();
            StructureChanged();
            activeScene = previousActive;
            r.op->status = LoadStatus::Failed;
            r.op->error = error;
            LogError("scene " + r.name + " failed to load: " + error);
            continue;
        }
        if (r.mode == LoadMode::Single) {
            std::vector<Scene*> others;
            for (auto& other : scenes)
                if (!other->persistent && other.get() != &s) others.push_back(other.get());
            UnloadNow(others);
            // The old active scene was among those just unloaded, so the pointer must not be used
            // again.
            previousActive = nullptr;
        }
        // An Additive load that does not ask to be active leaves the earlier scene active.
        activeScene = (r.makeActive || !previousActive) ? &s : previousActive;
        // Runs the waiting hooks before the request reports success, so whoever watches the status
        // finds a scene whose OnCreate calls are done.
        construction.Close();
        r.op->scene = &s;
        r.op->status = LoadStatus::Succeeded;
        // An Additive load of "Shop" is traced as "+Shop", a Single one as "Shop".
        Trace("scene", (r.mode == LoadMode::Additive ? "+" : "") + r.name);
    }
}

// ---- finding ----------------------------------------------------------

Object* World::FindIncludingInactive(const std::string& path) const {
    for (auto& s : scenes)
        if (!s->unloading)
            if (Object* o = s->Find(path)) return o;
    return nullptr;
}

Object* World::Find(const std::string& path) const {
    // Takes one match from each scene; if that one is inactive, the search goes on with the next
    // scene. The persistent scene is asked first.
    for (auto& s : scenes)
        if (!s->unloading)
            if (Object* o = s->Find(path); o && o->activeInHierarchy) return o;
    return nullptr;
}

static void CollectTagged(Object* o, const std::string& tag, std::vector<Object*>& out) {
    // Turns back at inactive and destroyed objects, so nothing below them is found either.
    if (!o->ActiveInHierarchy() || o->DestroyQueued()) return;
    if (o->Tag() == tag) out.push_back(o);
    for (auto& c : o->Children()) CollectTagged(c.get(), tag, out);
}

std::vector<Object*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (auto& s : scenes)
        if (!s->unloading)
            for (auto& r : s->roots) CollectTagged(r.get(), tag, out);
    return out;
}

Object* World::FindWithTag(const std::string& tag) const {
    // Builds the full list to return its first entry, which is the first match in scene order,
    // parents before children.
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

size_t World::LiveObjectCount() const {
    size_t n = 0;
    for (auto& s : scenes) n += size_t(s->ObjectCount());
    return n;
}

} // namespace engine
