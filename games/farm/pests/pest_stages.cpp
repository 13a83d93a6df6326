/*
 * Runs the three pest stages one after another, caterpillars, butterflies and birds, and then
 * hands over to the harvest. Each stage goes through Open, a Swarm routine that makes the pests
 * and brings in the tools, a report from the jar, the cage or the scarecrow, Close, and a Finish
 * routine that clears up, praises and opens what follows. The states and made arrays, indexed from
 * kFirstStage, decide which calls count: Open accepts a stage once, and Close accepts a report
 * only when the stage is open and its swarm exists.
 */
#include "games/farm/pests/pest_stages.h"

#include <algorithm>

#include "games/farm/farm_manager.h"
#include "games/farm/farm_sound.h"
#include "games/farm/harvest/harvest_stage.h"
#include "games/farm/odat_controller.h"
#include "games/farm/pests/bu_nhin.h"
#include "games/farm/pests/child_take.h"
#include "games/farm/pests/chim.h"
#include "games/farm/pests/pest.h"
#include "games/farm/pests/pest_container.h"
#include "games/farm/pests/pest_tool.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::farm {

engine::Handle<PestStages> PestStages::m_Instance;

namespace {

constexpr int kCaterpillarSound = 2;
constexpr int kBirdSound = 9;
constexpr int kPraiseSound = 15;
// Added to the plot's base order: with the default base of 10 a pest on it draws at 18.
constexpr int kLayerAbovePlot = 8;
constexpr float kFallFromY = 1;
constexpr float kFallSeconds = 1;


template <class C>
void Show(const engine::Handle<C>& c) {
    if (c) c->GetObject().SetActive(true);
}

template <class P>
void DestroyAll(std::vector<engine::Handle<P>>& swarm, engine::World& world) {
    for (auto& p : swarm)
        if (p) world.Destroy(&p->GetObject());
    swarm.clear();
}

template <class P>
std::vector<engine::Handle<P>> Handles(const std::vector<P*>& pests) {
    return {pests.begin(), pests.end()};
}

// The tool's tip on each pest of the swarm, then into the container, in
// one drag.
template <class P>
void MarkCatches(engine::Component& owner, PestTool* tool, PestContainer* box, const std::vector<engine::Handle<P>>& swarm) {
    if (!tool || !box) return;
    engine::Object& into = box->collider2Ds ? box->collider2Ds->GetObject() : box->GetObject();
    engine::Object* tip = tool->childTake ? &tool->childTake->GetObject() : nullptr;
    for (auto& pest : swarm)
        if (pest) toolkit::NextTouch::Drag(owner, tool->GetObject(), into, {.via = &pest->GetObject(), .tip = tip});
}

// A pest falls in from the top of the plots' sky to its place.
void FallIn(engine::Object& obj) {
    obj.SetActive(true);
    // From() makes kFallFromY the start and the present y the end: a pest placed at -1.5 starts at
    // 1 and lands at -1.5 a second later. Its place must be final before this call.
    engine::Tween::MoveY(&obj, kFallFromY, kFallSeconds).From().SetEase(engine::Ease::Linear);
}

} // namespace

ENGINE_DEFINE_COMPONENT(PestStages)
void PestStages::Describe(engine::TypeBuilder<PestStages>& t) {
    t.Field("binhSau", &PestStages::binhSau)
        .Field("nhipBatSau", &PestStages::nhipBatSau)
        .Field("longBuom", &PestStages::longBuom)
        .Field("votBat", &PestStages::votBat)
        .Field("buNhinDuoiChim", &PestStages::buNhinDuoiChim)
        .Field("sauPB", &PestStages::sauPB)
        .Field("buomPB", &PestStages::buomPB)
        .Field("chimPB", &PestStages::chimPB)
        .Operation("ShowBatSau", [](PestStages& s) { s.ShowBatSau(); })
        .Operation("ShowBatBuom", [](PestStages& s) { s.ShowBatBuom(); })
        .Operation("ShowBatChim", [](PestStages& s) { s.ShowBatChim(); });
}

void PestStages::OnCreate() {
    if (m_Instance && m_Instance.Get() != this) engine::LogWarning("PestStages: a second pest controller in the scene; the newer one is used");
    m_Instance = this;
}

void PestStages::OnDestroy() {
    // A newer controller may have taken over the instance, and the older one must not clear it
    // when it goes.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void PestStages::OnUpdate() {
    // The farm controller opens stage 11 when the fertilising is done (a
    // farm that begins further on counts it as done, and it stays so).
    if (states[0] == State::NotYet)
        if (FarmManager* farm = FarmManager::Instance();
            farm && farm->StageOpened(kFirstStage) && !farm->StageClosed(kFirstStage))
            ShowBatSau();
    ReadDeveloperKeys();
}

void PestStages::ReadDeveloperKeys() {
#ifndef NDEBUG
    // Debug builds only: each key sends its swarm again.
    auto again = [this](FarmStage stage, const char* key) {
        engine::Log(std::string("PestStages: developer key ") + key + ", the " + NameOf(stage) + " again");
        // Sets the state directly, since Open refuses a stage that has run before. Clearing made
        // keeps Close shut until the new swarm stands.
        states[Number(stage) - kFirstStage] = State::Open;
        made[Number(stage) - kFirstStage] = false;
    };
    if (engine::Input().KeyDown("7")) {
        again(FarmStage::Caterpillars, "7");
        StartRoutine(SwarmSau());
    }
    if (engine::Input().KeyDown("8")) {
        again(FarmStage::Butterflies, "8");
        StartRoutine(SwarmBuom());
    }
    if (engine::Input().KeyDown("9") || engine::Input().KeyDown("0")) {
        again(FarmStage::Birds, "9");
        StartRoutine(SwarmChim());
    }
#endif
}

int PestStages::StageState(int stage) const {
    // For stage 12 this reads states[1]; a number outside the three pest stages gives 0.
    if (stage < kFirstStage || stage > kFirstStage + 2) return 0;
    return int(states[stage - kFirstStage]);
}

bool PestStages::Open(FarmStage stage) {
    State& s = states[Number(stage) - kFirstStage];
    if (s != State::NotYet) {
        engine::Log("PestStages: " + StageLabel(stage) + " is open already; ignored");
        return false;
    }
    s = State::Open;
    engine::Log("PestStages: " + StageLabel(stage));
    return true;
}

bool PestStages::Close(FarmStage stage) {
    const int i = Number(stage) - kFirstStage;
    State& s = states[i];
    // Before the swarm is made its list is empty, so a container with nothing in it would already
    // count as full (0 < 0 is false); made blocks that report. Once the state is Closing, a second
    // report can't start a second Finish routine.
    if (s != State::Open || !made[i]) {
        if (s == State::Closing) engine::Log("PestStages: " + StageLabel(stage) + " is closing already; report ignored");
        return false;
    }
    s = State::Closing;
    toolkit::NextTouch::Clear(*this);
    TraceStageDone(stage);
    return true;
}

engine::Routine PestStages::Praise() {
    FarmSound::PlaySoundLongTime(kPraiseSound);
    co_await engine::Wait(1);
}

// Draws a number for each plot in the farm's order until cap is reached, and makes that many pests
// around its centre. With perPlotMax 2 and cap 5, draws of 2, 2 and 2 give 2, 2 and 1. The result
// can be empty even with neverEmpty, when there are no plots or the template lacks the component,
// so callers must handle that.
template <class P, class Setup>
std::vector<P*> PestStages::MakeSwarm(const engine::TemplateRef& tpl, int perPlotMax, int cap, engine::Vec2 size,
                                      float yAdd, bool plusWhenRight, bool neverEmpty, Setup setup) {
    std::vector<P*> out;
    FarmManager* farm = FarmManager::Instance();
    if (!tpl || !farm) {
        engine::LogWarning(std::string("PestStages: no ") + (tpl ? "farm" : "pest template") + "; the swarm stays away");
        return out;
    }
    std::vector<OdatController*> plots;
    for (auto& plot : farm->OdatList())
        if (plot) plots.push_back(plot.Get());
    auto make = [&](OdatController& plot) {
        const engine::Vec3 centre = plot.GetObject().Position();
        const engine::Vec3 at = FarmManager::RandomPositionFromOrigin(centre, size, yAdd);
        engine::Object* copy = GetWorld()->Instantiate(*tpl, at, &GetObject());
        copy->SetActive(false);
        P* pest = copy->GetComponent<P>();
        if (!pest) {
            engine::LogWarning("PestStages: template " + tpl->Name() + " has no " + P::StaticType().name + "; dropped");
            GetWorld()->Destroy(copy);
            return;
        }
        const bool right = at.x > centre.x, left = at.x < centre.x;
        // A pest exactly on the centre is on neither side and gets -1. The absolute value below
        // keeps the template's own sign out: scale 0.5 on the right with plusWhenRight false gives
        // -0.5.
        const float facing = (plusWhenRight ? right : left) ? 1.0f : -1.0f;
        const engine::Vec3 s = copy->LocalScale();
        copy->SetLocalScale({facing * std::abs(s.x), s.y, s.z});
        setup(*pest, plot);
        out.push_back(pest);
    };
    for (OdatController* plot : plots) {
        if (int(out.size()) >= cap) break;
        const int n = engine::Rng().Range(0, perPlotMax + 1);
        for (int k = 0; k < n && int(out.size()) < cap; ++k) make(*plot);
    }
    if (out.empty() && neverEmpty && !plots.empty()) {
        OdatController* plot = plots[size_t(engine::Rng().Range(0, int(plots.size())))];
        engine::Log("PestStages: every plot drew none; one comes to " + plot->GetObject().Name());
        make(*plot);
    }
    // The list was built plot by plot; mixing it keeps the two halves in FinishBatChim from
    // following the plot order.
    engine::Rng().Shuffle(out);
    return out;
}

// ---- 11 caterpillars ----------------------------------------------------------------------

void PestStages::ShowBatSau() {
    if (Open(FarmStage::Caterpillars)) StartRoutine(SwarmSau());
}

engine::Routine PestStages::SwarmSau() {
    DestroyAll(swarmSaus, *GetWorld());
    co_await engine::Wait(0.5f);
    auto saus = MakeSwarm<Sau>(sauPB, 2, kSauCap, {0.5f, 0.5f}, -0.1f, false, true, [](Sau& s, OdatController& plot) {
        s.GetObject().SetRotation(FarmManager::RandomRotation());
        s.SetLayerOder(plot.BaseSortOder() + kLayerAbovePlot);
        // Init notes the present position as the return place, so it must come before FallIn moves
        // the pest up.
        s.Init();
    });
    // Handles are kept for use after the waits below, since a pest may be destroyed meanwhile.
    swarmSaus = Handles(saus);
    made[0] = true;
    if (saus.empty()) {
        engine::LogWarning("PestStages: no caterpillars came; the stage ends");
        // No catch will come to report, so the routine closes the stage itself; made is already
        // true, as Close requires.
        if (Close(FarmStage::Caterpillars)) StartRoutine(FinishBatSau());
        co_return;
    }
    for (Sau* s : saus) FallIn(s->GetObject());
    FarmSound::CallSoundGame(kCaterpillarSound);
    // The fall takes one second, and the two half-second waits bring the tool in just as it ends.
    // The jar slides for a second, so its area opens half a second after that.
    co_await engine::Wait(0.5f);
    Show(binhSau);
    if (binhSau) binhSau->Show();
    co_await engine::Wait(0.5f);
    Show(nhipBatSau);
    if (nhipBatSau) nhipBatSau->Show();
    MarkCatches(*this, nhipBatSau.Get(), binhSau.Get(), swarmSaus);
}

void PestStages::CheckBatSau() {
    if (!binhSau || binhSau->GetCount() < int(swarmSaus.size())) return;
    if (Close(FarmStage::Caterpillars)) StartRoutine(FinishBatSau());
}

engine::Routine PestStages::FinishBatSau() {
    // The waits leave time for the last catch to settle, the tool to stop and the jar to slide out
    // (0.5 seconds). With the praise, the next stage opens 4.5 seconds after this one closes.
    co_await engine::Wait(1);
    if (nhipBatSau) nhipBatSau->Stop();
    co_await engine::Wait(1);
    if (binhSau) binhSau->Hiden();
    if (nhipBatSau) nhipBatSau->Hiden();
    co_await engine::Wait(1.5f);
    co_await Praise();
    ShowBatBuom();
}

// ---- 12 butterflies --------------------------------------------------------------------

void PestStages::ShowBatBuom() {
    if (!Open(FarmStage::Butterflies)) return;
    // The farm opens the first pest stage itself; the later ones are announced to it from here.
    if (FarmManager* farm = FarmManager::Instance()) farm->StartStage(FarmStage::Butterflies);
    StartRoutine(SwarmBuom());
}

engine::Routine PestStages::SwarmBuom() {
    DestroyAll(swarmBuoms, *GetWorld());
    co_await engine::Wait(0.5f);
    auto buoms = MakeSwarm<Buom>(buomPB, 1, kBuomCap, {1, 0.8f}, 0.5f, true, true, [](Buom& b, OdatController& plot) {
        b.SetLayerOder(plot.BaseSortOder() + kLayerAbovePlot);
        b.Init();
    });
    swarmBuoms = Handles(buoms);
    made[1] = true;
    if (buoms.empty()) {
        engine::LogWarning("PestStages: no butterflies came; the stage ends");
        if (Close(FarmStage::Butterflies)) StartRoutine(FinishBatBuom());
        co_return;
    }
    for (Buom* b : buoms) FallIn(b->GetObject());
    co_await engine::Wait(0.5f);
    Show(votBat);
    if (votBat) votBat->Show();
    co_await engine::Wait(0.5f);
    Show(longBuom);
    if (longBuom) longBuom->Show();
    MarkCatches(*this, votBat.Get(), longBuom.Get(), swarmBuoms);
    co_await engine::Wait(1);
}

void PestStages::CheckFinishBatBuom() {
    if (!longBuom || longBuom->GetCount() < int(swarmBuoms.size())) return;
    if (Close(FarmStage::Butterflies)) StartRoutine(FinishBatBuom());
}

engine::Routine PestStages::FinishBatBuom() {
    co_await engine::Wait(1);
    if (votBat) votBat->Stop();
    co_await engine::Wait(1.5f);
    if (longBuom) longBuom->Hiden();
    if (votBat) votBat->Hiden();
    co_await engine::Wait(1.5f);
    co_await Praise();
    ShowBatChim();
}

// ---- 13 birds ---------------------------------------------------------------------------

void PestStages::ShowBatChim() {
    if (!Open(FarmStage::Birds)) return;
    if (FarmManager* farm = FarmManager::Instance()) farm->StartStage(FarmStage::Birds);
    StartRoutine(SwarmChim());
}

engine::Routine PestStages::SwarmChim() {
    co_await engine::Wait(0.5f);
    DestroyAll(swarmChims, *GetWorld());
    co_await engine::Wait(0.5f);
    // neverEmpty is false here: the stage ends when the scarecrow is placed, not on a count, so it
    // can also end with no birds.
    auto chims = MakeSwarm<Chim>(chimPB, 1, kChimCap, {1, 0.5f}, 0.5f, true, false, [](Chim&, OdatController&) {});
    swarmChims = Handles(chims);
    made[2] = true;
    for (Chim* c : chims) {
        c->GetObject().SetActive(true);
        c->MoveFrom();
    }
    FarmSound::PlaySoundLongTime(kBirdSound);
    co_await engine::Wait(1);
    Show(buNhinDuoiChim);
    // Gives the scarecrow's OnStart time to lock it first; an ActivedPlay straight after Show
    // would be undone by that lock.
    co_await engine::Wait(1);
    if (buNhinDuoiChim) buNhinDuoiChim->ActivedPlay();
    if (buNhinDuoiChim && buNhinDuoiChim->target)
        toolkit::NextTouch::Drag(*this, buNhinDuoiChim->GetObject(), *buNhinDuoiChim->target);
}

void PestStages::CheckFinishBatChim() {
    if (Close(FarmStage::Birds)) StartRoutine(FinishBatChim());
}

engine::Routine PestStages::FinishBatChim() {
    co_await engine::Wait(1);
    const size_t n = swarmChims.size();
    // The first half leaves now, the rest after the scarecrow has moved: 5 birds split into 2 and
    // 3, and a single bird waits for the second round.
    for (size_t i = 0; i < n / 2; ++i)
        if (swarmChims[i]) swarmChims[i]->ShowTextBox();
    // A bird is gone at most 2 + 1.5 + 1 = 4.5 seconds after ShowTextBox, so the first half has
    // left before the scarecrow moves on.
    co_await engine::Wait(5);
    if (buNhinDuoiChim) buNhinDuoiChim->MoveNext();
    // Longer than the 2.31 seconds of the scarecrow's three steps, so it has stopped when the rest
    // take fright.
    co_await engine::Wait(3);
    for (size_t i = n / 2; i < n; ++i)
        if (swarmChims[i]) swarmChims[i]->ShowTextBox();
    co_await engine::Wait(3);
    co_await Praise();
    if (HarvestStage* harvest = HarvestStage::Instance()) harvest->ShowThuHoach();
    else engine::LogWarning("PestStages: no harvest stage in the scene; the farm stops after the birds");
}

} // namespace com::wrenlet::mirel::farm
