/*
 * Drives the toilet and bath scene as a chain of gates that its parts report to. Bags count
 * themselves until the third swaps the scoop for the bin, the bin later calls StartCleanDog, and
 * from then on the Update methods test whether the current bath step is finished. Advance lets
 * each step through once, and StepDone celebrates, puts the tool away and brings the next one
 * after a pause. RefreshMarks rebuilds the touch hints from tuiracCount, bathStarted and stateTam,
 * so it has to run after any of them changes.
 */
#include "games/dog/dog_wc_manager.h"

#include <algorithm>

#include "games/dog/animation_helper.h"
#include "games/dog/dog_objects.h"
#include "games/dog/bath_spots.h"
#include "games/dog/scoop_and_bags.h"
#include "games/dog/shit.h"
#include "games/dog/thung_rac.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/ui_button.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"
#include "toolkit/drag/item_move.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(DogWcManager)

engine::Handle<DogWcManager> DogWcManager::Instance;

void DogWcManager::Describe(engine::TypeBuilder<DogWcManager>& t) {
    t.Field("DogClean", &DogWcManager::DogClean)
        .Field("ItemGroup", &DogWcManager::ItemGroup)
        .Field("itemXeng", &DogWcManager::itemXeng)
        .Field("thungRac", &DogWcManager::thungRac)
        .Field("itemVoi", &DogWcManager::itemVoi)
        .Field("itemBongTam", &DogWcManager::itemBongTam)
        .Field("itemMayxay", &DogWcManager::itemMayxay)
        .Field("itemBanchai", &DogWcManager::itemBanchai)
        .Field("listVetBan", &DogWcManager::listVetBan)
        .Field("listLong", &DogWcManager::listLong)
        .Field("xaBongs", &DogWcManager::xaBongs)
        .Field("giotNuocs", &DogWcManager::giotNuocs)
        .Field("targetMove", &DogWcManager::targetMove)
        .Field("DogCare", &DogWcManager::DogCare)
        .Field("effectPB", &DogWcManager::effectPB)
        .Field("effectCleanPB", &DogWcManager::effectCleanPB)
        .Field("showWhenDone", &DogWcManager::showWhenDone)
        .Operation("PlayAnim", [](DogWcManager& m) { m.PlayAnim(); })
        .Operation("StartCleanDog", [](DogWcManager& m) { m.StartCleanDog(); })
        .Operation("XucPhan", [](DogWcManager& m) { m.XucPhan(); });
}

namespace {

// Accepts null, so callers can pass the object of an empty handle directly.
void SetAreas(engine::Object* o, bool on) {
    if (!o) return;
    for (auto* area : o->GetComponents<engine::ContactArea>()) area->SetEnabled(on);
}

// Every spot of the list, of those still there, in `state`.
template <class Spot>
bool AllIn(const std::vector<engine::Handle<Spot>>& spots, int state) {
    // A spot that is gone counts as being in the state, and an empty list passes at once, so
    // missing spots cannot block a step.
    return std::all_of(spots.begin(), spots.end(), [state](const engine::Handle<Spot>& s) {
        return !s || s->stateAnim == state;
    });
}

} // namespace

void TraceStage(DogRoomStage stage, bool done) {
    engine::Trace("dog", "stage " + std::to_string(int(stage)) + " " + (done ? "done" : kDogRoomStageNames[size_t(stage)]));
}

void DogWcManager::OnCreate() { Instance = this; }

void DogWcManager::OnStart() {
    TraceStage(DogRoomStage::Droppings, false);
    RefreshMarks();
}

void DogWcManager::OnDestroy() {
    // A newer controller may already have put itself in Instance; it must stay there when this one
    // goes.
    if (Instance.Get() == this) Instance.Reset();
}

// ---- the toilet half ---------------------------------------------------------

void DogWcManager::CountTuiRac() {
    ++tuiracCount;
    engine::Trace("dog", "bags " + std::to_string(tuiracCount));
    PlayAnim();
    // Bags one and two bring the scoop back, and the third ends the stage. A count beyond three
    // would match neither branch and only play the animation and refresh the marks.
    if (tuiracCount < kBags) {
        ReActiveXeng();
    } else if (tuiracCount == kBags) {
        // Scoops still on their way back would bring it over the bath.
        for (engine::RoutineId id : scoopReturns) StopRoutine(id);
        scoopReturns.clear();
        dog::ShowObject(itemXeng, false);
        dog::ShowObject(thungRac, true);
        TraceStage(DogRoomStage::Droppings, true);
        TraceStage(DogRoomStage::Bin, false);
    }
    RefreshMarks();
}

// Each call starts its own routine, and the id is kept so that CountTuiRac can stop the pending
// ones at the last bag. Ids of finished routines stay in the list until then.
void DogWcManager::ReActiveXeng() { scoopReturns.push_back(StartRoutine(ScoopBack())); }

engine::Routine DogWcManager::ScoopBack() {
    co_await engine::Wait(kScoopBackDelay);
    // The handle is resolved after the wait, because the scoop may have gone in the meantime. Shit
    // made it inactive on contact, so it is activated here before it is reset.
    if (engine::Object* scoop = itemXeng.Get()) {
        scoop->SetActive(true);
        if (auto* move = scoop->GetComponent<XengMove>()) move->ReActive();
    }
}

void DogWcManager::PlayAnim() {
    engine::Object* dog = DogClean.Get();
    if (auto* helper = dog ? dog->GetComponent<AnimationHelper>() : nullptr) helper->PlayAnim(engine::Rng().Range(1, 3));
}

void DogWcManager::StartCleanDog() {
    // Moves RefreshMarks from its bin branch to its bath branch, so it must be set before the
    // refresh that ends this method.
    bathStarted = true;
    TraceStage(DogRoomStage::Bin, true);
    // StageOf adds the two toilet stages: stateTam 1 gives stage 3, wetting.
    TraceStage(StageOf(BathStep(stateTam)), false);
    if (engine::Object* dog = DogClean.Get(); dog && targetMove)
        engine::Tween::LocalMove(dog, targetMove->LocalPosition(), kDogMoveSeconds);
    if (engine::Object* bar = ItemGroup.Get()) {
        bar->SetActive(true);
        engine::Tween::LocalMoveX(bar, kBarFromX, kBarSlideSeconds).From();
    }
    RefreshMarks();
}

// ---- the bath steps ----------------------------------------------------------

bool DogWcManager::Advance(BathStep step, bool done) {
    // A spot that changed may be one the marks named.
    struct Refresh {
        DogWcManager& m;
        // Runs on every return from Advance, after stateTam has been raised if the step passed, so
        // the marks match the new step.
        ~Refresh() { m.RefreshMarks(); }
    } refresh{*this};
    if (stateTam != int(step) || !done) return false;
    // Wetting, 1, leaves stateTam at 2, so a second wetting report fails the test above and cannot
    // start StepDone again. After Combing, 5, it becomes 6, Done, which traces as stage 8.
    stateTam = int(step) + 1;
    TraceStage(StageOf(step), true);
    TraceStage(StageOf(BathStep(stateTam)), false);
    return true;
}

void DogWcManager::UpdateNuocTam() {
    // stateTam moves on here at once, while the next tool appears only when StepDone's wait is
    // over.
    if (!Advance(BathStep::Wetting, AllIn(giotNuocs, 1))) return;
    StartRoutine(StepDone(itemVoi.Get(), [this] { dog::ShowObject(itemBongTam, true); }));
}

void DogWcManager::UpdateXabong() {
    if (!Advance(BathStep::Lathering, AllIn(xaBongs, 1))) return;
    StartRoutine(StepDone(itemBongTam.Get(), [this] {
        if (engine::Object* water = itemVoi.Get()) {
            water->SetActive(true);
            // The water was already used and put away by the wetting step, so it is reset as well
            // as shown, unlike tools that appear for the first time.
            if (auto* move = water->GetComponent<ItemMove>()) move->ReActive();
        }
        for (auto& spot : listVetBan)
            if (spot) SetAreas(&spot->GetObject(), true);
    }));
}

void DogWcManager::UpdateXabongXa() {
    // Uses the same lather spots as the step before, now at 2 instead of 1. Dirt spots are not
    // part of the test, so they are cleaned below whatever state they are in.
    if (!Advance(BathStep::Rinsing, AllIn(xaBongs, 2))) return;
    for (auto& spot : giotNuocs)
        if (spot) spot->Clean();
    for (auto& spot : listVetBan)
        if (spot) spot->Clean();
    StartRoutine(StepDone(itemVoi.Get(), [this] { dog::ShowObject(itemMayxay, true); }));
}

void DogWcManager::UpdateXayKho() {
    if (!Advance(BathStep::Drying, AllIn(giotNuocs, 4))) return;
    StartRoutine(StepDone(itemMayxay.Get(), [this] {
        for (auto& tuft : listLong) SetAreas(tuft.Get(), true);
        dog::ShowObject(itemBanchai, true);
    }));
}

void DogWcManager::UpdateLong() {
    // listLong holds plain objects, so AllIn does not fit. A missing object, or one without a
    // Long, counts as combed.
    bool combed = std::all_of(listLong.begin(), listLong.end(), [](const engine::Handle<engine::Object>& o) {
        Long* tuft = o ? o->GetComponent<Long>() : nullptr;
        return !tuft || tuft->stateAnim == 1;
    });
    if (!Advance(BathStep::Combing, combed)) return;
    StartRoutine(StepDone(itemBanchai.Get(), [this] {
        // StepDone refreshes the marks after this callback, which is when buttons shown here can
        // first be marked.
        for (auto& o : showWhenDone) dog::ShowObject(o, true);
        TraceStage(DogRoomStage::WayOn, true);
    }));
}

// The callback is taken by value so that the routine owns it across the wait. The tool is a bare
// pointer and is used only before the wait.
engine::Routine DogWcManager::StepDone(engine::Object* tool, std::function<void()> then) {
    PlayEffectTim(DogClean.Get());
    PlayAnim();
    if (tool) tool->SetActive(false);
    co_await engine::Wait(kToolDelay);
    then();
    RefreshMarks(); // the spots forced clean by the rinse; the way on at the end
}

// ---- what to touch next ------------------------------------------------------------

template <class T>
std::vector<T*> DogWcManager::InScene() const {
    std::vector<T*> out;
    // The search covers the whole world, so components belonging to other scenes are filtered out.
    for (T* c : GetWorld()->FindObjectsOfType<T>(true))
        if (c->GetObject().GetScene() == GetObject().GetScene()) out.push_back(c);
    return out;
}

void DogWcManager::RefreshMarks() {
    using toolkit::NextTouch;
    // The marks are rebuilt from nothing on each call, so no branch below has to remove an old
    // one.
    NextTouch::Clear(*this);
    auto drag = [this](const engine::Handle<engine::Object>& tool, engine::Object& target) {
        if (engine::Object* t = tool.Get()) NextTouch::Drag(*this, *t, target);
    };
    if (tuiracCount < kBags) {
        // Scooped turns true on contact, before the two seconds of scooping, so a dropping loses
        // its mark as soon as the scoop touches it.
        for (Shit* dropping : InScene<Shit>())
            if (!dropping->Scooped()) drag(itemXeng, dropping->GetObject());
        return;
    }
    if (!bathStarted) {
        engine::Object* bin = thungRac.Get();
        ThungRac* lid = bin ? bin->GetComponent<ThungRac>() : nullptr;
        if (!lid) return;
        if (lid->stateAnim == ThungRac::Open) {
            // Bags already taken by the bin are inactive and must not be marked again.
            for (TuiRac* bag : InScene<TuiRac>())
                if (bag->GetObject().ActiveInHierarchy()) NextTouch::Drag(*this, bag->GetObject(), *bin);
        } else if (auto* area = bin->GetComponent<engine::ContactArea>(); area && area->Enabled()) {
            // The bin switches its areas off when it is closed, so it gets no mark while it
            // leaves.
            NextTouch::Tap(*this, *bin); // to open it, and once full to close it
        }
        return;
    }
    // Each step marks the spots one state short of what its check wants: 0 for wetting's 1, 1 for
    // rinsing's 2, 3 for drying's 4. A change to a state number must be made in both places.
    switch (BathStep(stateTam)) {
    case BathStep::Wetting:
        for (auto& spot : giotNuocs)
            if (spot && spot->stateAnim == 0) drag(itemVoi, spot->GetObject());
        break;
    case BathStep::Lathering:
        for (auto& spot : xaBongs)
            if (spot && spot->stateAnim == 0) drag(itemBongTam, spot->GetObject());
        break;
    case BathStep::Rinsing:
        for (auto& spot : xaBongs)
            if (spot && spot->stateAnim == 1) drag(itemVoi, spot->GetObject());
        break;
    case BathStep::Drying:
        for (auto& spot : giotNuocs)
            if (spot && spot->stateAnim == 3) drag(itemMayxay, spot->GetObject());
        break;
    case BathStep::Combing:
        for (auto& o : listLong)
            if (Long* tuft = o ? o->GetComponent<Long>() : nullptr; tuft && tuft->stateAnim == 0) drag(itemBanchai, *o);
        break;
    case BathStep::Done:
        // Done is reached before StepDone's wait ends, so objects that are still hidden are
        // skipped here until the later refresh.
        for (auto& o : showWhenDone)
            if (o && o->ActiveInHierarchy() && o->GetComponent<engine::UiButton>()) NextTouch::Tap(*this, *o);
        break;
    }
}

// ---- effects and sounds ----------------------------------------------------------

void DogWcManager::PlayEffectTim(engine::Object* at) {
    if (effectPB && at) GetWorld()->Instantiate(*effectPB, at->Position());
}

void DogWcManager::PlayEffectClean(engine::Object* at) {
    if (effectCleanPB && at) GetWorld()->Instantiate(*effectCleanPB, at->Position());
}

void DogWcManager::XucPhan() {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->soundDogCare(0);
}
