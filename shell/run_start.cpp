#include "shell/run_start.h"

#include "platform/core/type_builder.h"
#include "platform/core/world.h"

ENGINE_DEFINE_COMPONENT(RunStart)

void RunStart::Describe(engine::TypeBuilder<RunStart>& t) {
    t.Field("keep", &RunStart::keep).Field("next", &RunStart::next);
}

void RunStart::OnStart() {
    engine::World& world = *GetWorld();
    for (auto& h : keep) {
        engine::Object* o = h.Get();
        // A copy that found the run's service already there is going away.
        if (o && !o->DestroyQueued() && !o->GetScene()->IsPersistent()) world.KeepAcrossScenes(o->Root());
    }
    world.LoadScene(next);
}
