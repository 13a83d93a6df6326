/*
 * Turns the first touch of the scoop into a timed swap of the dropping for its bag, which then
 * reports itself to DogWcManager.
 */
#include "games/dog/shit.h"

#include "games/dog/bath_spots.h"
#include "games/dog/dog_wc_manager.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"

ENGINE_DEFINE_COMPONENT(Shit)

void Shit::Describe(engine::TypeBuilder<Shit>& t) {
    t.Field("animXuc", &Shit::animXuc).Field("NextTuiRac", &Shit::NextTuiRac);
}

void Shit::OnContactEnter(engine::ContactArea& other) {
    if (scooped || other.GetObject().Tag() != DogTools::Scoop) return;
    // Set before the refresh and the routine, so the marks skip this dropping and further contacts
    // during the wait are ignored.
    scooped = true;
    other.GetObject().SetActive(false);
    if (DogWcManager* m = DogWcManager::Get()) m->RefreshMarks();
    StartRoutine(Scoop());
}

engine::Routine Shit::Scoop() {
    if (animXuc) animXuc->SetActive(true);
    co_await engine::Wait(kScoopSeconds);
    if (animXuc) animXuc->SetActive(false);
    if (DogWcManager* m = DogWcManager::Get()) m->PlayEffectClean(&GetObject());
    GetObject().SetActive(false);
    if (NextTuiRac) NextTuiRac->SetActive(true);
}
