/*
 * Runs the harvest as one timed routine: the guide's visit, the baskets sliding in, then the plots
 * armed one by one. Once gio points at a basket, each piece counted there comes back through
 * CheckAndCreateNew, which decides when the next basket takes over. The routine ends by waiting
 * for the plots to be picked and closes the farm itself if the controller has not done so. Objects
 * can vanish during the waits, so the farm is looked up again after several of them.
 */
#include "games/farm/harvest/harvest_stage.h"

#include "games/farm/farm_manager.h"
#include "games/farm/farm_sound.h"
#include "games/farm/harvest/gio.h"
#include "games/farm/main_controller.h"
#include "games/farm/odat_controller.h"
#include "games/farm/thu_hoach.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::farm {

engine::Handle<HarvestStage> HarvestStage::m_Instance;

namespace {
constexpr int kBasketSound = 10;
} // namespace

ENGINE_DEFINE_COMPONENT(HarvestStage)
void HarvestStage::Describe(engine::TypeBuilder<HarvestStage>& t) {
    t.Field("gios", &HarvestStage::gios).Operation("ShowThuHoach", [](HarvestStage& h) { h.ShowThuHoach(); });
}

void HarvestStage::OnCreate() {
    if (m_Instance && m_Instance.Get() != this) engine::LogWarning("HarvestStage: a second harvest stage in the scene; the newer one is used");
    m_Instance = this;
}

void HarvestStage::OnDestroy() {
    // Clears the pointer only if it is still this stage, so destroying an older stage does not
    // unregister a newer one.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void HarvestStage::ShowThuHoach() {
    if (opened) {
        engine::Log("HarvestStage: the harvest is open already; ignored");
        return;
    }
    // Nothing here sets this back, so the harvest opens once in the life of the component.
    opened = true;
    if (FarmManager* farm = FarmManager::Instance()) farm->StartStage(FarmStage::Harvest);
    StartRoutine(ShowThuHoachIE());
}

// The guide's part takes 8 s (1 + 1 + 5 + 1). With three baskets, 1.8 s of gaps and the 3 s pause
// follow, so the first plot is armed about 12.8 s after the start.
engine::Routine HarvestStage::ShowThuHoachIE() {
    FarmManager* farm = FarmManager::Instance();
    engine::Handle<MainController> guide = farm ? farm->mainController : nullptr;
    // The guide's interlude: in, talk, out.
    co_await engine::Wait(1);
    if (guide) guide->Show();
    co_await engine::Wait(1);
    if (guide) guide->PlayTalk();
    co_await engine::Wait(5);
    if (guide) guide->Hiden();
    co_await engine::Wait(1);

    // Every basket the scene has comes in (none stays hidden and uncounted).
    for (auto& basket : gios) {
        if (!basket) continue;
        basket->GetObject().SetActive(true);
        basket->Show();
        FarmSound::PlaySoundUI(kBasketSound);
        co_await engine::Wait(kBasketGap);
    }
    // Filling starts at the first basket that exists; empty entries are skipped. Until gio is set
    // here, CheckAndCreateNew returns without doing anything.
    indexGio = 0;
    while (indexGio < int(gios.size()) && !gios[indexGio]) ++indexGio;
    gio = indexGio < int(gios.size()) ? gios[indexGio] : nullptr;
    if (!gio) engine::LogWarning("HarvestStage: no baskets; the produce stays by the trees");
    co_await engine::Wait(3);
    farm = FarmManager::Instance();
    if (farm)
        for (auto& plot : farm->OdatList()) {
            if (plot) plot->ShowThuHoach();
            // Each ripe tree is tapped until it is picked.
            if (plot && plot->thuHoach) toolkit::NextTouch::Tap(*this, plot->thuHoach->GetObject());
            co_await engine::Wait(kPlotGap);
        }
    co_await engine::Wait(1);
    farm = FarmManager::Instance();
    if (farm && !farm->collectifyList.empty() && farm->collectifyList[0]) farm->collectifyList[0]->SetActive(true);
    co_await FinishIfUnclaimed();
}

// Fallback ending: it waits for the picking, then leaves quietly if the controller has closed the
// stage.
engine::Routine HarvestStage::FinishIfUnclaimed() {
    auto everyPlotPicked = [] {
        FarmManager* farm = FarmManager::Instance();
        // With no controller the answer is no, so the routine keeps waiting. Plots without a
        // harvest step are passed over and cannot hold up the ending.
        if (!farm) return false;
        for (auto& plot : farm->OdatList())
            if (plot && plot->thuHoach && !plot->thuHoach->IsDone()) return false;
        return true;
    };
    co_await engine::Until(everyPlotPicked);
    toolkit::NextTouch::Clear(*this);
    // Leaves the controller one more frame to close the stage before it is asked.
    co_await engine::NextFrame();
    FarmManager* farm = FarmManager::Instance();
    if (!farm || farm->StageClosed(Number(FarmStage::Harvest))) co_return;
    engine::LogWarning("HarvestStage: the farm controller did not close the harvest; the farm ends here");
    co_await engine::Wait(0.5f);
    for (auto& o : farm->collectifyList)
        if (o) o->SetActive(true);
    co_await engine::Wait(2);
    engine::Handle<MainController> guide = farm->mainController;
    if (guide) guide->Show();
    co_await engine::Wait(1);
    if (guide) guide->PlayTalk();
    co_await engine::Wait(5);
    if ((farm = FarmManager::Instance()) && farm->goToStore) farm->goToStore->SetActive(true);
}

void HarvestStage::CheckAndCreateNew() {
    Gio* current = gio.Get();
    if (!current) return;
    if (!current->IsFull()) {
        engine::Object* obj = &current->GetObject();
        engine::Tween::Rewind(obj);
        engine::Tween::PunchScale(obj, {0.1f, 0.1f, 0.1f}, {.seconds = 0.2f, .vibrato = 10});
        return;
    }
    // The next basket in the list takes over; after the last one the last
    // keeps taking produce.
    int next = indexGio + 1;
    while (next < int(gios.size()) && !gios[next]) ++next;
    // With three baskets and the last one full, next is 3: gio keeps the last basket, while
    // indexGio moves past the list and grows with each further piece. Check it against the size
    // before using it as an index.
    indexGio = next;
    if (next < int(gios.size())) gio = gios[next];
}

} // namespace com::wrenlet::mirel::farm
