// The farm's stages: each opening, and the closing routine that opens the
// next stage. The waits are the farm's pacing (a child needs the guide's
// words and the praise between stages).
#include "games/farm/farm_manager.h"

#include "games/farm/bo_cao.h"
#include "games/farm/binh_tuoi.h"
#include "games/farm/bom_target.h"
#include "games/farm/bu_nhin_item.h"
#include "games/farm/cao_dat.h"
#include "games/farm/effect_helper.h"
#include "games/farm/farm_sound.h"
#include "games/farm/gieo_hat.h"
#include "games/farm/hat_giong_item_ui.h"
#include "games/farm/main_controller.h"
#include "games/farm/odat_controller.h"
#include "games/farm/plot_steps.h"
#include "games/farm/plot_tools.h"
#include "games/farm/straw_target.h"
#include "games/farm/text_box.h"
#include "games/farm/thung_rac.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/contact_area.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::farm {

namespace {

// Handed to PlaySoundLongTime by Praise(), so each stage that ends with praise uses this same id.
constexpr int kPraiseSound = 15;
constexpr int kBinHeartOrder = 4;
constexpr int kSpotHeartOrder = 5;

// Accepts null, so a scene that leaves an object out still runs its stage without it.
void Show(engine::Object* obj) {
    if (obj) obj->SetActive(true);
}

// Switches on the object that owns the component and nothing more. The tool's own Show() or
// Actived() is a separate call, which the stage openings make right after this one.
template <class C>
void Show(const engine::Handle<C>& c) {
    if (c) c->GetObject().SetActive(true);
}

using toolkit::NextTouch;

// The tool onto the step of every plot that step() picks.
template <class Tool, class Pick>
void MarkEveryPlot(FarmManager& farm, const engine::Handle<Tool>& tool, Pick step) {
    // Without the tool there is nothing to drag, so no plot gets a mark. Empty plot handles and
    // plots whose picked step is null are skipped too, so step may return null.
    if (!tool) return;
    for (auto& plot : farm.OdatList())
        if (plot)
            if (auto* s = step(*plot)) NextTouch::Drag(farm, tool->GetObject(), s->GetObject());
}

// Switches only the contact area and leaves the object's active state alone, so a target spot can
// stay in view while its area is off.
void EnableArea(engine::Object* obj, bool on) {
    if (!obj) return;
    if (auto* area = obj->GetComponent<engine::ContactArea>()) area->SetEnabled(on);
}

} // namespace

// The guide walks in, talks and walks out: wait + 7 s in all.
engine::Routine FarmManager::Interlude(float wait) {
    // The waits run whether or not there is a guide, so a scene without a mainController keeps the
    // same pacing. With wait = 0.5 the caller goes on after 0.5 + 1 + 5 + 1 = 7.5 s.
    co_await engine::Wait(wait);
    if (mainController) mainController->Show();
    co_await engine::Wait(1);
    if (mainController) mainController->PlayTalk();
    co_await engine::Wait(5);
    if (mainController) mainController->Hiden();
    co_await engine::Wait(1);
}

// The guide's praise closes most stages.
engine::Routine FarmManager::Praise() {
    // The pause is a fixed second and isn't tied to the length of the sound, so the next stage may
    // open while the praise is still playing.
    FarmSound::PlaySoundLongTime(kPraiseSound);
    co_await engine::Wait(1);
}

// Each opening called here does its own OpenStage check, so this switch must not call OpenStage
// for those stages as well: the opening would then find its stage already opened and do nothing.
void FarmManager::StartStage(FarmStage stage) {
    switch (stage) {
    case FarmStage::Rubbish: StartDonRacStep(); break;
    case FarmStage::Scarecrow: NextStepBunhin(); break;
    case FarmStage::Pump: StartMayBom(); break;
    case FarmStage::Raking: StartCaoDat(); break;
    case FarmStage::Digging: ShowDaoHo(); break;
    case FarmStage::Sowing: ShowGieoHat(); break;
    case FarmStage::Covering: ShowNapDat(); break;
    case FarmStage::Watering: ShowTuoiNuoc(); break;
    case FarmStage::Sunshine: ShowChieuNang(); break;
    case FarmStage::Fertilising: ShowBonPhan(); break;
    case FarmStage::Caterpillars: ShowBatSau(); break;
    // The pests and the harvest run their own stages; the controller keeps
    // the record, so the harvest's reports (CheckShowFinish) close its stage.
    case FarmStage::Butterflies:
    // There is no routine to start for these three, so the result of OpenStage is not needed.
    case FarmStage::Birds:
    case FarmStage::Harvest: OpenStage(stage); break;
    // IsFarmStage accepts 15, so the int overload can bring the shop here. The stage records have
    // only 14 entries, with stage n at index n - 1, so the shop must not reach OpenStage.
    case FarmStage::Shop: engine::LogWarning("FarmManager: the shop is no stage of the controller"); break;
    }
}

// ---- 1 rubbish ----------------------------------------------------------------

void FarmManager::StartDonRacStep() {
    // The check comes before the routine starts, so a repeated call can't run a second
    // introduction beside the first.
    if (OpenStage(FarmStage::Rubbish)) StartRoutine(StartDonRacStepIE());
}

// The bin and the rubbish appear only after the guide has left, 1 + 7 = 8 s after the stage opens.
engine::Routine FarmManager::StartDonRacStepIE() {
    co_await Interlude(1);
    if (thungRac) {
        thungRac->GetObject().SetActive(true);
        thungRac->Actived();
    }
    Show(racGroup.Get());
    // Tap the bin open, put every piece in, tap it shut: each mark waits
    // for its moment (the pieces for the open bin, the last tap for the
    // full one).
    if (thungRac) {
        NextTouch::Tap(*this, thungRac->GetObject());
        // The drag marks need the bin's mouth as their target. Without it the bin still gets its
        // tap mark, but the pieces get none.
        if (engine::ContactArea* mouth = thungRac->boxPutin.Get())
            for (auto& piece : thungRac->racList)
                if (piece) NextTouch::Drag(*this, *piece, mouth->GetObject());
    }
}

// The hearts take the bin's position, so they come while it is still out, and it is sent off 1.5 s
// later. The scarecrow stage opens after 1.5 + 1.5 + 0.5 + 1 = 4.5 s.
engine::Routine FarmManager::FinishDonRac() {
    co_await engine::Wait(1.5f);
    if (thungRac) EffectHelper::Hearts(thungRac->GetObject().Position(), kBinHeartOrder);
    co_await engine::Wait(1.5f);
    if (thungRac) thungRac->Hiden();
    co_await engine::Wait(0.5f);
    co_await Praise();
    NextStepBunhin();
}

// ---- 2 scarecrow ------------------------------------------------------------------

void FarmManager::NextStepBunhin() {
    if (OpenStage(FarmStage::Scarecrow)) StartRoutine(NextStepBunhinIE());
}

// The spot's contact area is switched on together with the scarecrow, after the 7.5 s
// introduction. FinishBuNhin switches it off again.
engine::Routine FarmManager::NextStepBunhinIE() {
    co_await Interlude(0.5f);
    Show(buNhin);
    if (buNhinTarget) EnableArea(&buNhinTarget->GetObject(), true);
    if (buNhin && buNhinTarget) NextTouch::Drag(*this, buNhin->GetObject(), buNhinTarget->GetObject());
}

// There is no praise here: the pump stage follows after one second, and the praise comes once the
// pump is set as well.
engine::Routine FarmManager::FinishBuNhin() {
    if (buNhinTarget) {
        EffectHelper::Hearts(buNhinTarget->GetObject().Position(), kSpotHeartOrder);
        EnableArea(&buNhinTarget->GetObject(), false);
    }
    co_await engine::Wait(1);
    StartMayBom();
}

// ---- 3 pump ---------------------------------------------------------------------------

void FarmManager::StartMayBom() {
    // This opening has no guide scene, so it needs no routine and the pump is ready within the
    // same call.
    if (!OpenStage(FarmStage::Pump)) return;
    Show(mayBom);
    if (mayBom) mayBom->Actived();
    if (bomTarget) EnableArea(&bomTarget->GetObject(), true);
    if (mayBom && bomTarget) NextTouch::Drag(*this, mayBom->GetObject(), bomTarget->GetObject());
}

// The next stage opens after 2 + 1 = 3 s. The spot's area goes off before the waits, so it is
// already off while the hearts and the praise run.
engine::Routine FarmManager::FinishMayBom() {
    if (bomTarget) {
        EffectHelper::Hearts(bomTarget->GetObject().Position(), kSpotHeartOrder);
        EnableArea(&bomTarget->GetObject(), false);
    }
    co_await engine::Wait(2);
    co_await Praise();
    StartCaoDat();
}

// ---- 4 raking ---------------------------------------------------------------------------

void FarmManager::StartCaoDat() {
    if (!OpenStage(FarmStage::Raking)) return;
    Show(bocCao);
    if (bocCao) bocCao->Show();
    // The patch is looked up under caoDatGroup. If the group or the patch is absent, the stage
    // stays open with the rake shown, but only a warning is logged and no mark is placed.
    CaoDat* soil = caoDatGroup ? caoDatGroup->GetComponentInChildren<CaoDat>(true) : nullptr;
    if (soil) soil->Init();
    else engine::LogWarning("FarmManager: no soil patch to rake");
    if (soil && bocCao) NextTouch::Drag(*this, bocCao->GetObject(), soil->GetObject());
}

// The rake stays out for one second before it is hidden. Raking hands over to digging after 1 + 2
// + 1 = 4 s.
engine::Routine FarmManager::FinishCaoDat() {
    co_await engine::Wait(1);
    if (bocCao) bocCao->Hiden();
    co_await engine::Wait(2);
    co_await Praise();
    ShowDaoHo();
}

// ---- 5 digging --------------------------------------------------------------------------

void FarmManager::ShowDaoHo() {
    if (OpenStage(FarmStage::Digging)) StartRoutine(ShowDaoHoIE());
}

// The spade and the plots' digging steps wait for the guide, 1 + 7 = 8 s. The plots are armed
// before their steps are marked as drag targets.
engine::Routine FarmManager::ShowDaoHoIE() {
    co_await Interlude(1);
    Show(xengDao);
    if (xengDao) xengDao->Show();
    for (auto& plot : odatList)
        if (plot) plot->ShowDaoHo();
    MarkEveryPlot(*this, xengDao, [](OdatController& p) { return p.daoHo.Get(); });
}

// The spade is put away at once, and sowing opens after 2 + 1 = 3 s.
engine::Routine FarmManager::FinishDaoHo() {
    if (xengDao) xengDao->Hiden();
    co_await engine::Wait(2);
    co_await Praise();
    ShowGieoHat();
}

// ---- 6 sowing -----------------------------------------------------------------------------

void FarmManager::ShowGieoHat() {
    if (!OpenStage(FarmStage::Sowing)) return;
    for (auto& plot : odatList)
        if (plot) plot->ShowGieoHat();
    // A seed onto the plot whose bubble was tapped comes first; the bubbles
    // of the plots still to sow after it.
    std::vector<HatGiongItemUI*> packets;
    // Without a seed bar the list stays empty, and only the bubbles are marked below.
    if (gieoHatBar) packets = gieoHatBar->GetComponentsInChildren<HatGiongItemUI>(true);
    // Every packet is marked for every plot, since any seed may go into any plot: 4 packets and 3
    // plots give 12 drag marks.
    for (auto& plot : odatList)
        if (plot && plot->gieoHat)
            for (HatGiongItemUI* packet : packets) NextTouch::Drag(*this, packet->GetObject(), plot->gieoHat->GetObject());
    for (auto& plot : odatList)
        if (plot && plot->gieoHat && plot->gieoHat->textBox) NextTouch::Tap(*this, plot->gieoHat->textBox->GetObject());
}

// GieoHat::Sow() already asks the bar to leave when a seed goes in, 5.5 s before it reports. This
// call covers a bar brought in again since then. Covering opens after 0.5 + 1.5 + 1 = 3 s.
engine::Routine FarmManager::FinishGieoHat() {
    co_await engine::Wait(0.5f);
    HidenPopupSeeds();
    co_await engine::Wait(1.5f);
    co_await Praise();
    ShowNapDat();
}

// ---- 7 covering ---------------------------------------------------------------------------

void FarmManager::ShowNapDat() {
    // From here to fertilising the stages open without the guide, so the tool and the plots are
    // ready in the same call.
    if (!OpenStage(FarmStage::Covering)) return;
    Show(xengNap);
    if (xengNap) xengNap->Show();
    for (auto& plot : odatList)
        if (plot) plot->ShowNapDat();
    MarkEveryPlot(*this, xengNap, [](OdatController& p) { return p.napDat.Get(); });
}

engine::Routine FarmManager::FinishNapDat() {
    co_await engine::Wait(0.5f);
    if (xengNap) xengNap->Hiden();
    co_await engine::Wait(1.5f);
    co_await Praise();
    ShowTuoiNuoc();
}

// ---- 8 watering ---------------------------------------------------------------------------

void FarmManager::ShowTuoiNuoc() {
    // Unlike the other plot stages, this opening doesn't arm the plots. Only the can and the
    // pump's area are made ready; ActiveTuoiNuocIE arms the plots later.
    if (!OpenStage(FarmStage::Watering)) return;
    Show(binhTuoi);
    if (binhTuoi) binhTuoi->Show();
    if (bomTarget && bomTarget->colliderActived) bomTarget->colliderActived->SetEnabled(true);
    // First to the pump to fill it (then to the plots, ActiveTuoiNuoc).
    if (binhTuoi && bomTarget && bomTarget->colliderActived)
        NextTouch::Drag(*this, binhTuoi->GetObject(), bomTarget->colliderActived->GetObject());
}

engine::Routine FarmManager::ActiveTuoiNuocIE() {
    engine::Log("Actived Tuoi Nuoc Show IE");
    co_await engine::Wait(0.1f);
    // The loop keeps its place in odatList across the waits, so plots must not be added or removed
    // while it runs. With 3 plots they are armed at about 0.1, 0.2 and 0.3 s; an empty handle
    // still takes its 0.1 s.
    for (auto& plot : odatList) {
        engine::Log("Actived Tuoi Nuoc Show");
        if (plot) plot->ShowTuoiNuoc();
        co_await engine::Wait(0.1f);
    }
}

// The pump's animation is stopped together with putting the can away, half a second in. Sunshine
// opens after 3 s.
engine::Routine FarmManager::FinishTuoiNuoc() {
    co_await engine::Wait(0.5f);
    if (bomTarget) bomTarget->AnimationOff();
    if (binhTuoi) binhTuoi->Hiden();
    co_await engine::Wait(1.5f);
    co_await Praise();
    ShowChieuNang();
}

// ---- 9 sunshine ---------------------------------------------------------------------------

void FarmManager::ShowChieuNang() {
    if (!OpenStage(FarmStage::Sunshine)) return;
    Show(matTroi);
    if (matTroi) matTroi->Show();
    for (auto& plot : odatList)
        if (plot) plot->ShowChieuNang();
    // The sun is handled like any other tool: it is dragged onto each plot's chieuNang step.
    MarkEveryPlot(*this, matTroi, [](OdatController& p) { return p.chieuNang.Get(); });
}

// The same 0.5 + 1.5 + 1 = 3 s closing as covering and watering, leading to fertilising.
engine::Routine FarmManager::FinishChieuNang() {
    co_await engine::Wait(0.5f);
    if (matTroi) matTroi->Hiden();
    co_await engine::Wait(1.5f);
    co_await Praise();
    ShowBonPhan();
}

// ---- 10 fertilising -----------------------------------------------------------------------

void FarmManager::ShowBonPhan() {
    if (!OpenStage(FarmStage::Fertilising)) return;
    Show(tuiPhan);
    if (tuiPhan) tuiPhan->Show();
    for (auto& plot : odatList)
        if (plot) plot->ShowBonPhan();
    MarkEveryPlot(*this, tuiPhan, [](OdatController& p) { return p.bonPhan.Get(); });
}

// The last closing routine of the care stages: 3 s later ShowBatSau records the caterpillars as
// open.
engine::Routine FarmManager::FinishBonPhan() {
    co_await engine::Wait(0.5f);
    if (tuiPhan) tuiPhan->Hiden();
    co_await engine::Wait(1.5f);
    co_await Praise();
    ShowBatSau();
}

// ---- 11 onwards ---------------------------------------------------------------------------

void FarmManager::ShowBatSau() {
    if (!OpenStage(FarmStage::Caterpillars)) return;
    // The pests (then the harvest and the shop) take over from here when the
    // scene has them; without them the farm rests with its grown trees.
    engine::Log("FarmManager: the care stages are done; the pest stages take over");
}

// ---- the end of the farm (after the harvest) ------------------------------------------------

engine::Routine FarmManager::ShowFinishGame() {
    // The collected items appear at 0.5 s, the guide at 2.5 s and its talk at 3.5 s. The way to
    // the store is shown at 8.5 s, after the talk's five seconds, and this routine leaves the
    // guide on screen.
    co_await engine::Wait(0.5f);
    for (auto& o : collectifyList) Show(o.Get());
    co_await engine::Wait(1);
    co_await engine::Wait(1);
    if (mainController) mainController->Show();
    co_await engine::Wait(1);
    if (mainController) mainController->PlayTalk();
    co_await engine::Wait(5);
    Show(goToStore.Get());
}

} // namespace com::wrenlet::mirel::farm
