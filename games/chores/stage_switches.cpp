/*
 * Replaces one stage background with the next in timed steps, then removes the switch object
 * itself. OnEnable() starts the variant's routine once, and each routine ends in Finish().
 * Chuyenbuoc and ChuyenCacBuoc destroy the old background through Retire(), while ChuyenMan only
 * hides it.
 */
#include "games/chores/stage_switches.h"

#include "games/chores/chores_steps.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

ENGINE_DEFINE_COMPONENT(StageSwitch)
ENGINE_DEFINE_COMPONENT(Chuyenbuoc)
ENGINE_DEFINE_COMPONENT(ChuyenMan)
ENGINE_DEFINE_COMPONENT(ChuyenCacBuoc)

void StageSwitch::Describe(engine::TypeBuilder<StageSwitch>&) {}

void StageSwitch::OnEnable() {
    if (running) return;
    running = true;
    StartRoutine(Run());
}

void StageSwitch::Retire(const engine::Handle<engine::Object>& old) {
    engine::Object* o = old.Get();
    if (!o) return;
    // Destroying a background that holds this switch would end the routine halfway, so it is only
    // hidden now and kept in heldBack for Finish().
    if (&GetObject() == o || GetObject().IsChildOf(o)) {
        o->SetActive(false);
        heldBack = old;
        return;
    }
    GetWorld()->Destroy(o);
}

void StageSwitch::Finish() {
    // Empty when Retire() could destroy the background at once; then only the switch goes.
    chores::DestroyIfSet(heldBack);
    GetWorld()->Destroy(&GetObject());
}

void Chuyenbuoc::Describe(engine::TypeBuilder<Chuyenbuoc>& t) {
    t.Field("currentBg", &Chuyenbuoc::currentBg).Field("tagertBg", &Chuyenbuoc::tagertBg);
}

// The target shows at 1 s and the switch is gone at 2 s.
engine::Routine Chuyenbuoc::chuyen() {
    co_await engine::Wait(1);
    chores::Show(tagertBg, true);
    Retire(currentBg);
    co_await engine::Wait(1);
    Finish();
}

void ChuyenMan::Describe(engine::TypeBuilder<ChuyenMan>& t) {
    t.Field("bgCurrent", &ChuyenMan::bgCurrent).Field("bgTarGet", &ChuyenMan::bgTarGet);
}

// Animator on at 1 s, backgrounds swapped at 2 s, switch removed at 3 s.
engine::Routine ChuyenMan::chay() {
    chores::Talk();
    co_await engine::Wait(1);
    chores::SetAnimator(&GetObject(), true);
    co_await engine::Wait(1);
    chores::Show(bgTarGet, true);
    chores::Show(bgCurrent, false);
    co_await engine::Wait(1);
    Finish();
}

void ChuyenCacBuoc::Describe(engine::TypeBuilder<ChuyenCacBuoc>& t) {
    t.Field("bgCurrent", &ChuyenCacBuoc::bgCurrent)
        .Field("bgTarGet", &ChuyenCacBuoc::bgTarGet)
        .Field("choilaunha", &ChuyenCacBuoc::choilaunha);
}

engine::Routine ChuyenCacBuoc::chay() {
    chores::Talk();
    co_await engine::Wait(1);
    chores::SetAnimator(&GetObject(), true);
    co_await engine::Wait(1);
    chores::Show(bgTarGet, true);
    Retire(bgCurrent);
    co_await engine::Wait(1);
    // Comes 1 s after the swap, 3 s from the start, and before Finish() ends the switch.
    chores::Show(choilaunha, true);
    Finish();
}
