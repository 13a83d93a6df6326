/*
 * Runs a one-time delayed start that makes an object touchable and then tells its listeners.
 */
#include "games/chores/chores_intro.h"

#include "games/chores/chores_steps.h"
#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(ChoresIntro)

void ChoresIntro::Describe(engine::TypeBuilder<ChoresIntro>& t) {
    t.Field("delay", &ChoresIntro::delay).Field("hd", &ChoresIntro::hd).Field("onReady", &ChoresIntro::onReady);
}

void ChoresIntro::OnEnable() {
    if (ran) return;
    ran = true;
    StartRoutine(Run());
}

engine::Routine ChoresIntro::Run() {
    co_await engine::Wait(delay);
    chores::Show(hd, true);
    // Switched on before onReady fires, so listeners find the areas already on.
    chores::SetAreas(&GetObject(), true);
    onReady.Invoke();
}
