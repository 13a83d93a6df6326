/*
 * Makes a dog wear the stored outfit by asking each group, after a delay, to show its stored
 * choice.
 */
#include "games/dog/dog_controller.h"

#include "platform/core/type_builder.h"
#include "toolkit/choice/group_item_controller.h"

ENGINE_DEFINE_COMPONENT(DogController)

void DogController::Describe(engine::TypeBuilder<DogController>& t) {
    t.Field("groupItemControllers", &DogController::groupItemControllers)
        .Field("isPreview", &DogController::isPreview)
        .Operation("Show", [](DogController& d) { d.Show(); });
}

void DogController::OnStart() {
    if (isPreview) Show();
}

// Each call starts its own routine, so two calls apply the outfit twice, each 1 s after its call.
void DogController::Show() { StartRoutine(ShowLater()); }

engine::Routine DogController::ShowLater() {
    co_await engine::Wait(kShowDelay);
    for (auto& group : groupItemControllers)
        if (group) group->ActivePreview();
}
