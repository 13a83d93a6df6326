/*
 * Counts finished garments and swaps the sorting stage for a washing stage. Callers reach the
 * instance through chuyen, which is set in OnStart(); the last needed call to chay() starts
 * nextaction(), which does the swap and then destroys its own object.
 */
#include "games/laundry/next_buoc1.h"

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

ENGINE_DEFINE_COMPONENT(nextBuoc1)

engine::Handle<nextBuoc1> nextBuoc1::chuyen;

void nextBuoc1::Describe(engine::TypeBuilder<nextBuoc1>& t) {
    t.Field("currentaction", &nextBuoc1::currentaction)
        .Field("targetactionMau", &nextBuoc1::targetactionMau)
        .Field("targetactionTrang", &nextBuoc1::targetactionTrang)
        .Operation("chay", [](nextBuoc1& n) { n.chay(); });
}

void nextBuoc1::OnStart() { chuyen = this; }

void nextBuoc1::OnDestroy() {
    if (chuyen.Get() == this) chuyen.Reset();
}

void nextBuoc1::chay() {
    // Equality starts the routine once: calls one to seven just count, the eighth starts it, and a
    // ninth makes count 9 and does nothing more.
    if (++count == kGarments) StartRoutine(nextaction());
}

engine::Routine nextBuoc1::nextaction() {
    co_await engine::Wait(1);
    if (auto* animator = GetObject().GetComponent<engine::Animator>()) animator->SetEnabled(true);
    co_await engine::Wait(1);
    // The upper bound is excluded, so x is 0 or 1.
    x = engine::Rng().Range(0, 2);
    if (engine::Object* sorting = currentaction.Get()) GetWorld()->Destroy(sorting);
    engine::Object* chosen = x == 0 ? targetactionMau.Get() : targetactionTrang.Get();
    if (chosen) chosen->SetActive(true);
    co_await engine::Wait(1);
    GetWorld()->Destroy(&GetObject());
}
