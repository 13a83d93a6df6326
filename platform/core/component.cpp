/*
 * Keeps a component's enable and disable hooks in matching pairs and passes its routines to the
 * world's runner. Without an owner in a world no hook runs and no routine starts.
 */
#include "platform/core/component.h"

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"

namespace engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = t.fullName = "Component";
        return t;
    }();
    return info;
}

World* Component::GetWorld() const { return owner ? owner->world : nullptr; }

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && owner->activeInHierarchy && !destroyQueued;
}

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // Told even when the hooks below are held back, since the flag itself has changed.
    if (owner && owner->world) owner->world->StructureChanged();
    if (!owner || !owner->world || owner->pendingConstruction || !owner->activeInHierarchy || destroyQueued) return;
    if (on) {
        if (!enabledHookOn) {
            // Set before the hook runs, so an OnEnable that disables its own component still gets
            // the matching OnDisable.
            enabledHookOn = true;
            World::Guard(this, "OnEnable", [this] { OnEnable(); });
            // A component that has started is not queued again when it is re-enabled.
            if (!started) owner->world->QueueStart(this);
        }
    } else if (enabledHookOn) {
        enabledHookOn = false;
        World::Guard(this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    World* w = GetWorld();
    if (!w || destroyQueued) return 0; // a template or a dying component runs nothing
    return w->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (World* w = GetWorld()) w->Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (World* w = GetWorld()) w->Routines().StopAllOf(this);
}

} // namespace engine
