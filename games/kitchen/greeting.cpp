/*
 * Runs the greeting as one timed routine, started when the object is first enabled, and ends by
 * handing the bowls to the child.
 */
#include "games/kitchen/greeting.h"

#include "games/chores/chores_steps.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(berachao)

void berachao::Describe(engine::TypeBuilder<berachao>& t) {
    t.Field("bat", &berachao::bat).Field("hd", &berachao::hd);
}

void berachao::OnEnable() {
    // ran is not reset, so switching the object off and on does not replay the greeting.
    if (ran) return;
    ran = true;
    StartRoutine(next());
}

engine::Routine berachao::next() {
    engine::Object* me = &GetObject();
    engine::Tween::Move(me, {3.17f, -0.48f, 0}, 1).SetEase(engine::Ease::Linear);
    // The routine does not wait on the tween itself, so this must match its 1 s.
    co_await engine::Wait(1);
    chores::CharacterLine(1);
    chores::CharacterReacts(me);
    co_await engine::Wait(1);
    chores::Show(hd, true);
    co_await engine::Wait(2);
    engine::Tween::Move(me, {6.43f, -0.48f, 0}, 1).SetEase(engine::Ease::Linear);
    co_await engine::Wait(1);
    for (auto& bowl : bat) chores::SetAreas(bowl.Get(), true);
}
