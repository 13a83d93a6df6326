/*
 * Lets one press through per arming and hands it to the variant's Pressed().
 */
#include "games/chores/press_once.h"

#include "games/chores/chores_steps.h"
#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(ChoresPressOnce)

void ChoresPressOnce::Describe(engine::TypeBuilder<ChoresPressOnce>& t) {
    t.Field("bam", &ChoresPressOnce::bam).Operation("Arm", [](ChoresPressOnce& p) { p.Arm(); });
}

void ChoresPressOnce::OnPointerDown(const engine::PointerEvent&) {
    if (!bam) return;
    // Cleared before Pressed() runs, so a variant that arms itself again there stays armed.
    bam = false;
    chores::SetAreas(&GetObject(), false);
    Pressed();
}
