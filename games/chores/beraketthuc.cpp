/*
 * Plays the closing sequence as one routine, started by the first activation. Counted from there,
 * the walk starts at 2 s, the goodbye comes at 3.2 s and the loading overlay at 7.2 s.
 */
#include "games/chores/beraketthuc.h"

#include "games/chores/chores_steps.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"
#include "shell/scene_names.h"

ENGINE_DEFINE_COMPONENT(beraketthuc)

void beraketthuc::Describe(engine::TypeBuilder<beraketthuc>& t) {
    t.Field("postarget", &beraketthuc::postarget)
        .Field("bgCurrent", &beraketthuc::bgCurrent)
        .Field("thanhload", &beraketthuc::thanhload)
        .Field("effect", &beraketthuc::effect)
        .Field("effectAt", &beraketthuc::effectAt);
}

void beraketthuc::OnEnable() {
    // Never cleared, so hiding and showing the character again does not replay the ending.
    if (ran) return;
    ran = true;
    StartRoutine(raCUoi());
}

engine::Routine beraketthuc::raCUoi() {
    co_await engine::Wait(kComeOutDelay);
    if (engine::Object* target = postarget.Get())
        engine::Tween::Move(&GetObject(), target->Position(), kWalkSeconds).SetEase(engine::Ease::Linear);
    // Counts from the start of the walk, not its end: the character has stood still for 0.6 s when
    // the goodbye begins.
    co_await engine::Wait(kGoodbyeDelay);
    // effectAt wins over the overlay's position; with neither set, the effect is left out.
    if (engine::Object* at = effectAt ? effectAt.Get() : thanhload.Get()) chores::Spawn(effect, at->Position());
    chores::CharacterReacts(&GetObject());
    chores::CharacterLine(2);
    chores::SetNextScene(SceneNames::Select);
    co_await engine::Wait(kLeaveDelay);
    engine::Log("beraketthuc: the chores are done; back to the list");
    chores::SetNextScene(SceneNames::Select);
    chores::ShowLoading(thanhload.Get(), bgCurrent.Get());
}
