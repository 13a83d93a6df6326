/*
 * Drives the farm through its numbered stages and owns the seed bar. Each stage has an opened and
 * a closed mark: OpenStage sets the first, CloseStage the second, and a CheckFinish report starts
 * the stage's finishing routine only when CloseStage accepts it. Stages worked plot by plot first
 * ask EveryPlot whether the plots are done, so plots can report independently and the last one
 * completes the stage. The seed bar slides between barFrom and barTo, with isLock holding back a
 * hide during a slide. One instance is registered in m_Instance for the other objects to report
 * to.
 */
#include "games/farm/farm_manager.h"

#include <algorithm>

#include "games/farm/bo_cao.h"
#include "games/farm/binh_tuoi.h"
#include "games/farm/bom_target.h"
#include "games/farm/bu_nhin_item.h"
#include "platform/input/input_system.h"
#include "games/farm/farm_sound.h"
#include "games/farm/food_codec.h"
#include "games/farm/gieo_hat.h"
#include "games/farm/main_controller.h"
#include "games/farm/odat_controller.h"
#include "games/farm/plot_steps.h"
#include "games/farm/plot_tools.h"
#include "games/farm/thu_hoach.h"
#include "games/farm/straw_target.h"
#include "games/farm/thung_rac.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/render/sprite_codec.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::farm {

engine::Handle<FarmManager> FarmManager::m_Instance;

namespace {
constexpr int kBarInSound = 2;
constexpr int kBarOutSound = 3;
constexpr float kBarInSeconds = 0.5f;
constexpr float kBarOutSeconds = 0.2f;
} // namespace

ENGINE_DEFINE_COMPONENT(FarmManager)
void FarmManager::Describe(engine::TypeBuilder<FarmManager>& t) {
    t.Field("mainController", &FarmManager::mainController)
        .Field("barFrom", &FarmManager::barFrom)
        .Field("barTo", &FarmManager::barTo)
        .Field("gieoHatBar", &FarmManager::gieoHatBar)
        .Field("gieoHatDragPrefab", &FarmManager::gieoHatDragPrefab)
        .Field("treesList", &FarmManager::treesList)
        .Field("iconList", &FarmManager::iconList)
        .Field("odatList", &FarmManager::odatList)
        .Field("thungRac", &FarmManager::thungRac)
        .Field("buNhin", &FarmManager::buNhin)
        .Field("mayBom", &FarmManager::mayBom)
        .Field("buNhinTarget", &FarmManager::buNhinTarget)
        .Field("bomTarget", &FarmManager::bomTarget)
        .Field("bocCao", &FarmManager::bocCao)
        .Field("caoDatGroup", &FarmManager::caoDatGroup)
        .Field("racGroup", &FarmManager::racGroup)
        .Field("xengDao", &FarmManager::xengDao)
        .Field("xengNap", &FarmManager::xengNap)
        .Field("binhTuoi", &FarmManager::binhTuoi)
        .Field("matTroi", &FarmManager::matTroi)
        .Field("tuiPhan", &FarmManager::tuiPhan)
        .Field("xengNapPB", &FarmManager::xengNapPB)
        .Field("itemPB", &FarmManager::itemPB)
        .Field("harvestList", &FarmManager::harvestList)
        .Field("collectifyList", &FarmManager::collectifyList)
        .Field("goToStore", &FarmManager::goToStore)
        .Operation("ShowPopupSeeds", [](FarmManager& f) { f.ShowPopupSeeds(); })
        .Operation("HidenPopupSeeds", [](FarmManager& f) { f.HidenPopupSeeds(); });
}

// ---- lifecycle --------------------------------------------------------------

void FarmManager::OnCreate() {
    // The first farm keeps the place. A second one destroys its object without touching
    // m_Instance, and OnStart returns early for it should it still run.
    if (m_Instance && m_Instance.Get() != this) {
        engine::LogError("Another instance of " + Type().name + " is already exist! Destroying self...");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    m_Instance = this;
}

void FarmManager::OnDestroy() {
    // A duplicate also passes here when it is destroyed, and must not unregister the real farm.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void FarmManager::OnStart() {
    if (m_Instance.Get() != this) return; // a duplicate on its way out
    // When starting later than stage 1, the skipped stages are marked opened and closed, so
    // OpenStage refuses them and late reports are ignored. With firstStage 4, stages 1 to 3 fill
    // entries 0 to 2.
    for (int stage = 1; stage < firstStage && stage <= kStages; ++stage) opened[stage - 1] = closed[stage - 1] = true;
    StartStage(firstStage);
}

void FarmManager::OnUpdate() { ReadDeveloperKeys(); }

void FarmManager::ReadDeveloperKeys() {
#ifndef NDEBUG
    // Developer shortcuts exist in debug builds only: in a release they would
    // start stages beside the running one.
    auto reopen = [this](int stage) {
        // Both marks have to go: OpenStage refuses a stage that still counts as opened, and
        // CloseStage refuses one that still counts as closed.
        opened[stage - 1] = false;
        closed[stage - 1] = false;
    };
    if (engine::Input().KeyDown("1")) {
        engine::Log("FarmManager: developer key 1");
        reopen(1);
        StartDonRacStep();
    }
    if (engine::Input().KeyDown("2")) {
        engine::Log("FarmManager: developer key 2");
        reopen(6);
        ShowGieoHat();
    }
    // keys 7, 8, 9 and 0 belong to the pest stages
    if (engine::Input().KeyDown("Q")) FarmSound::PlaySoundUI(kBarInSound);
#endif
}

// ---- stage bookkeeping -------------------------------------------------------

bool FarmManager::OpenStage(FarmStage s) {
    // Stage numbers start at 1 and the arrays at 0, so stage 6 lives in opened[5]. Valid is asked
    // before either array is indexed.
    const int stage = Number(s);
    if (!Valid(stage)) return false;
    // Opening is a one-way latch, so a repeated call cannot start the stage a second time; callers
    // must stop when they get false.
    if (opened[stage - 1]) {
        engine::Log("FarmManager: " + StageLabel(s) + " is open already; ignored");
        return false;
    }
    opened[stage - 1] = true;
    openCount[stage - 1] += 1;
    engine::Log("FarmManager: " + StageLabel(s));
    TraceStageOpened(s);
    return true;
}

bool FarmManager::CloseStage(FarmStage s) {
    const int stage = Number(s);
    if (!Valid(stage)) return false;
    // Accepts one report per opening. A report for a stage not yet opened is dropped without
    // leaving a mark, so the stage can still close normally later.
    if (!opened[stage - 1] || closed[stage - 1]) {
        engine::Log("FarmManager: " + StageLabel(s) + " is not open or is closing already; report ignored");
        return false;
    }
    closed[stage - 1] = true;
    toolkit::NextTouch::Clear(*this); // nothing of a finished stage is to be touched
    TraceStageDone(s);
    return true;
}

// Stops at the first plot for which pick says no. With an empty list, or only empty handles, the
// answer is true, and the stage then closes on its first report.
template <class Pick>
bool FarmManager::EveryPlot(Pick pick) const {
    for (const auto& plot : odatList) {
        if (!plot) continue; // a missing plot has nothing left to do
        if (!pick(*plot)) return false;
    }
    return true;
}

namespace {
template <class Step>
bool Done(const engine::Handle<Step>& step) {
    return !step || step->IsDone(); // a plot without the step has nothing to wait for
}
} // namespace

// ---- reports ------------------------------------------------------------------

void FarmManager::CheckDonRac() {
    // CloseStage is the gate: however many reports arrive, the finishing routine starts once until
    // the marks are reset.
    if (CloseStage(FarmStage::Rubbish)) StartRoutine(FinishDonRac());
}

void FarmManager::CheckFinishBunhin() {
    if (CloseStage(FarmStage::Scarecrow)) StartRoutine(FinishBuNhin());
}

void FarmManager::CheckFinishMayBom() {
    if (CloseStage(FarmStage::Pump)) StartRoutine(FinishMayBom());
}

void FarmManager::CheckFinishCaoDat() {
    if (CloseStage(FarmStage::Raking)) StartRoutine(FinishCaoDat());
}

void FarmManager::CheckFinishDaoHo() {
    // The order matters, because CloseStage changes state. With three plots and two dug, EveryPlot
    // is false and the stage stays open; asked the other way round, the first plot's report would
    // close it. The plot stages below follow the same pattern.
    if (EveryPlot([](const OdatController& p) { return Done(p.daoHo); }) && CloseStage(FarmStage::Digging))
        StartRoutine(FinishDaoHo());
}

void FarmManager::CheckFinishGieoHat() {
    if (EveryPlot([](const OdatController& p) { return Done(p.gieoHat); }) && CloseStage(FarmStage::Sowing))
        StartRoutine(FinishGieoHat());
}

void FarmManager::CheckFinishNapDat() {
    if (EveryPlot([](const OdatController& p) { return Done(p.napDat); }) && CloseStage(FarmStage::Covering))
        StartRoutine(FinishNapDat());
}

void FarmManager::CheckFinishTuoiNuoc() {
    if (EveryPlot([](const OdatController& p) { return Done(p.tuoiNuoc); }) && CloseStage(FarmStage::Watering))
        StartRoutine(FinishTuoiNuoc());
}

void FarmManager::CheckFinishChieuNang() {
    if (EveryPlot([](const OdatController& p) { return Done(p.chieuNang); }) && CloseStage(FarmStage::Sunshine))
        StartRoutine(FinishChieuNang());
}

void FarmManager::CheckFinishBonPhan() {
    if (EveryPlot([](const OdatController& p) { return Done(p.bonPhan); }) && CloseStage(FarmStage::Fertilising))
        StartRoutine(FinishBonPhan());
}

void FarmManager::CheckShowFinish() {
    // Plots without a harvest step count as done, so they do not hold back the end of the game.
    if (EveryPlot([](const OdatController& p) { return Done(p.thuHoach); }) && CloseStage(FarmStage::Harvest))
        StartRoutine(ShowFinishGame());
}

void FarmManager::ActiveTuoiNuoc() {
    // The can fills once; the plots' watering bubbles come once.
    if (!StageOpened(8) || wateringShown) return;
    // Marked before the routine starts, so the can being filled again returns above instead of
    // starting it twice.
    wateringShown = true;
    // The can is full: from now on it goes to the plots, not to the pump.
    toolkit::NextTouch::Clear(*this);
    // Offers one drag hint from the can to each plot that has a watering step. Without a can the
    // hints are left out, but the routine still starts.
    if (binhTuoi)
        for (auto& plot : odatList)
            if (plot && plot->tuoiNuoc) toolkit::NextTouch::Drag(*this, binhTuoi->GetObject(), plot->tuoiNuoc->GetObject());
    StartRoutine(ActiveTuoiNuocIE());
}

// ---- seed bar -------------------------------------------------------------------

void FarmManager::ShowPopupSeeds() {
    engine::Object* bar = gieoHatBar.Get();
    if (!bar) {
        engine::LogWarning("FarmManager: no seed bar");
        return;
    }
    // A slide still under way (a hide that would put the bar away on
    // arrival) is stopped first, so the bar ends up out.
    engine::Tween::Kill(bar);
    // Held for the 0.5 s slide. HidenPopupSeeds returns while it is set, so a hide asked for in
    // that time is dropped, not queued.
    isLock = true;
    // The slide begins at barFrom wherever the bar was, so showing a bar that is already out
    // brings it in afresh.
    bar->SetLocalPosition(barFrom);
    bar->SetActive(true);
    FarmSound::PlaySoundUI(kBarInSound);
    engine::Tween::LocalMove(bar, barTo, kBarInSeconds)
        .SetEase(engine::Ease::OutSine)
        .OnComplete(engine::WeakCall(this, [](FarmManager& farm) { farm.isLock = false; }));
}

void FarmManager::HidenPopupSeeds() {
    // The lock works one way: a hide cannot interrupt a show, but ShowPopupSeeds does not ask for
    // the lock and can overtake a hide.
    if (isLock) return;
    engine::Object* bar = gieoHatBar.Get();
    if (!bar) return;
    engine::Tween::Kill(bar);
    isLock = true;
    FarmSound::PlaySoundUI(kBarOutSound);
    // Farm and bar are held by separate handles and checked separately on arrival, so the bar is
    // still put away if the farm has gone, and neither is used after its destruction.
    engine::Handle<FarmManager> self(this);
    engine::Handle<engine::Object> barHandle(bar);
    engine::Tween::LocalMove(bar, barFrom, kBarOutSeconds).SetEase(engine::Ease::OutSine).OnComplete([self, barHandle] {
        if (self) self->isLock = false;
        // Switched off only on arrival, or the slide out would not be seen.
        if (barHandle) barHandle->SetActive(false);
    });
}

void FarmManager::SwapTextBox(GieoHat& gieoHat) {
    // The previous holder's text box is hidden before the new one is recorded. If the same GieoHat
    // comes again, its box is hidden and activedGieoHat goes on naming it.
    if (GieoHat* old = activedGieoHat.Get()) {
        engine::Log("SwapTextBox " + gieoHat.GetObject().Name() + " " + old->GetObject().Name());
        old->HidenTextbox();
        if (old == &gieoHat) return;
    }
    activedGieoHat = &gieoHat;
}

// ---- lookups ----------------------------------------------------------------------

int FarmManager::ClampTreeId(int id) const {
    // An empty list would make the upper bound -1, below the lower one, which std::clamp does not
    // allow.
    if (treesList.empty()) return 0;
    // With five trees, id 7 becomes 4 and id -1 becomes 0.
    return std::clamp(id, 0, int(treesList.size()) - 1);
}

engine::TemplateRef FarmManager::GetTreeInList(int id) const {
    // Needed besides the check in ClampTreeId, whose 0 is not a valid index into an empty list.
    if (treesList.empty()) return nullptr;
    return treesList[ClampTreeId(id)];
}

SpriteRef FarmManager::GetIconFarmItem(int index) const {
    // An icon index is not clamped as tree ids are: one out of range is logged and gives an empty
    // SpriteRef rather than another item's picture.
    if (index < 0 || size_t(index) >= iconList.size()) {
        engine::LogWarning("FarmManager: no produce icon " + std::to_string(index));
        return {};
    }
    return iconList[index];
}

engine::Vec3 FarmManager::RandomPositionFromOrigin(engine::Vec3 center, engine::Vec2 size, float yAdd) {
    const float x = engine::Rng().Range(-size.x, size.x);
    // The two sizes are used differently: x reaches size.x to either side, while y covers size.y
    // in total, starting at yAdd. For size (2, 1) and yAdd 0.5 the offsets lie between -2 and 2
    // across, and between 0.5 and 1.5 upwards.
    const float y = engine::Rng().Range(yAdd, size.y + yAdd);
    return {center.x + x, center.y + y, center.z};
}

float FarmManager::RandomRotation() { return float(engine::Rng().Range(-10, 10)); }

void FarmManager::CreateOrShow() {
    // A copy is made only while there is no xengNap; the copy's component then fills the handle,
    // so later calls show the same object again.
    if (!xengNap && xengNapPB) {
        engine::Object* copy = GetWorld()->Instantiate(*xengNapPB);
        xengNap = copy->GetComponent<XengNap>();
    }
    if (xengNap) xengNap->GetObject().SetActive(true);
}

ThungRac* FarmManager::GetThungRac() const { return thungRac.Get(); }

} // namespace com::wrenlet::mirel::farm
