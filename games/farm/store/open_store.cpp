/*
 * Switches the player from the farm to the shop. The button pulses until Open runs; Open hides the
 * farm, shows the shop and last hides the button itself. With no shop set it warns and returns
 * early, so the farm stays on screen.
 */
#include "games/farm/store/open_store.h"

#include "games/farm/farm_manager.h"
#include "games/farm/main_controller.h"
#include "games/farm/store/store_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(OpenStore)
void OpenStore::Describe(engine::TypeBuilder<OpenStore>& t) {
    t.Field("storeManager", &OpenStore::storeManager).Operation("Open", [](OpenStore& o) { o.Open(); });
}

void OpenStore::OnStart() {
    engine::Tween::PunchScale(&GetObject(), {0.1f, 0.1f, 0.1f}, {.seconds = 1, .vibrato = 2})
        .SetEase(engine::Ease::OutSine)
        .SetLoops(-1);
    toolkit::NextTouch::Tap(*this, GetObject());
}

void OpenStore::Open() {
    if (!storeManager) {
        engine::LogWarning("OpenStore: no shop to open");
        return;
    }
    // This only warns and the switch goes on: an object cannot show while a parent of it is
    // inactive, so the shop must hang outside both.
    if (storeManager->GetObject().IsChildOf(&GetObject()) || (FarmManager::Instance() &&
        storeManager->GetObject().IsChildOf(&FarmManager::Instance()->GetObject())))
        engine::LogWarning("OpenStore: the shop sits under the farm or the button and is hidden with it");
    toolkit::NextTouch::Clear(*this);
    // The farm's last step: its trace goes on from the harvest (14).
    TraceStageOpened(FarmStage::Shop);
    // With no farm running, the shop still opens; just the hiding of guide and farm is skipped. A
    // guide shared by farm and shop is not told to hide.
    if (FarmManager* farm = FarmManager::Instance()) {
        // The farm's guide walks off; the shop has its own (or calls this one back).
        if (farm->mainController && farm->mainController != storeManager->mainController) farm->mainController->Hiden();
        farm->GetObject().SetActive(false);
    }
    storeManager->GetObject().SetActive(true);
    GetObject().SetActive(false);
}

} // namespace com::wrenlet::mirel::farm
