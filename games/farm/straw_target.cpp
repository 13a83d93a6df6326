/*
 * Brings up the standing scarecrow, either with a bounce and a report to the farm, or just
 * visible.
 */
#include "games/farm/straw_target.h"

#include "games/farm/farm_manager.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(StrawTarget)
void StrawTarget::Describe(engine::TypeBuilder<StrawTarget>& t) { t.Field("rootStraw", &StrawTarget::rootStraw); }

void StrawTarget::ActivedStraw() {
    if (rootStraw) {
        rootStraw->SetActive(true);
        engine::Tween::PunchScale(rootStraw.Get(), {0, 0.1f, 0}, {.seconds = 1, .vibrato = 4});
    }
    // Runs even without a rootStraw, so a missing picture does not hold up the farm's check.
    if (FarmManager* farm = FarmManager::Instance()) farm->CheckFinishBunhin();
}

// Only shows the scarecrow: no bounce, no check, and the argument is not used.
void StrawTarget::SetAcitveItem(engine::Object*) {
    if (rootStraw) rootStraw->SetActive(true);
}

} // namespace com::wrenlet::mirel::farm
