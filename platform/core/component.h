#pragma once
// A component: behaviour attached to an object. Subclasses override the hooks
// they need; the world calls them in the order of the frame (see world.h).
#include <cstdint>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/type_info.h"

namespace engine {

class Object;
class World;
class ContactArea;
class Routine;
struct PointerEvent;
template <class T> class TypeBuilder;

using RoutineId = std::uint64_t;

class Component : public Trackable {
public:
    Component() = default;
    Component(const Component& other) : Trackable(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }

    Object& GetObject() const { return *owner; }
    Object* OwnerOrNull() const { return owner; }
    World* GetWorld() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Started() const { return started; }
    // Destroy was called; the component goes at the end of this frame.
    bool DestroyQueued() const { return destroyQueued; }

    // Timed routines (see routine.h). The first segment runs now; the routine
    // stops when this component or its object is destroyed, not when hidden.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Lifecycle hooks (engine rule 2).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}

    // Contact areas on this object (engine rule 7).
    virtual void OnContactEnter(ContactArea& /*other*/) {}
    virtual void OnContactStay(ContactArea& /*other*/) {}
    virtual void OnContactExit(ContactArea& /*other*/) {}

    // Pointer on an area of this object (engine rule 8). Drag and up go to the
    // pressed object even when the pointer has left it; click is an up over it.
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}

private:
    friend class Object;
    friend class World;
    Object* owner = nullptr;
    bool enabled = true;
    bool created = false;   // OnCreate ran
    bool enabledHookOn = false; // OnEnable ran without a matching OnDisable
    bool started = false;   // OnStart ran
    bool pendingStart = false;
    bool destroyQueued = false;
};

} // namespace engine

// Declares the run-time type of a component class; put it first in the class
// body. Base is the direct base class (engine::Component or another component).
#define ENGINE_COMPONENT(T, Base)                                              \
public:                                                                        \
    using BaseComponent = Base;                                                \
    static const ::engine::TypeInfo& StaticType();                             \
    const ::engine::TypeInfo& Type() const override { return StaticType(); }   \
    static void Describe(::engine::TypeBuilder<T>& type);                      \
                                                                               \
private:
