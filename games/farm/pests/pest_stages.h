#pragma once
// PestStages: the farm's pest stages, 11 to 13, after the fertilising.
//   11 caterpillars: up to 10 (0 to 2 a plot), picked with the tweezers into the jar;
//   12 butterflies:  up to 7 (0 or 1 a plot), caught with the net into the cage;
//   13 birds:        up to 6 (0 or 1 a plot), scared off by the scarecrow.
// Stage 11 opens when the farm controller (FarmManager) opens it; each
// stage closes exactly once, however fast the last catches come in, and
// opens the next; after the birds the harvest (HarvestStage) opens.
//
// A swarm is drawn plot by plot until its cap. A caterpillar or butterfly
// swarm that comes out empty would leave nothing to catch and the farm
// would wait for ever, so one pest then goes to a plot drawn at random (a
// farm without plots skips the stage). Birds need no such rule: the
// scarecrow ends their stage.
#include <vector>

#include "games/farm/farm_stages.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace com::wrenlet::mirel::farm {

class BinhSau;
class BuNhin;
class Buom;
class Chim;
class LongBuom;
class NhipBatSau;
class Sau;
class VotBuom;

class PestStages : public engine::Component {
    ENGINE_COMPONENT(PestStages, engine::Component)
public:
    static constexpr int kSauCap = 10, kBuomCap = 7, kChimCap = 6;
    static constexpr int kFirstStage = Number(FarmStage::Caterpillars);
    static engine::Handle<PestStages> m_Instance;
    static PestStages* Instance() { return m_Instance.Get(); }

    // ---- scene data
    engine::Handle<BinhSau> binhSau;
    engine::Handle<NhipBatSau> nhipBatSau;
    engine::Handle<LongBuom> longBuom;
    engine::Handle<VotBuom> votBat;
    engine::Handle<BuNhin> buNhinDuoiChim;
    engine::TemplateRef sauPB, buomPB, chimPB;

    // ---- run time: the current swarms
    std::vector<engine::Handle<Sau>> swarmSaus;
    std::vector<engine::Handle<Buom>> swarmBuoms;
    std::vector<engine::Handle<Chim>> swarmChims;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Stage openings (each once).
    void ShowBatSau();
    void ShowBatBuom();
    void ShowBatChim();
    // Reports: a catch went in, the scarecrow was set down.
    void CheckBatSau();
    void CheckFinishBatBuom();
    void CheckFinishBatChim();

    // 0: not yet, 1: open, 2: closing or closed; stage 11..13.
    int StageState(int stage) const;

private:
    enum class State { NotYet, Open, Closing };
    engine::Routine SwarmSau();
    engine::Routine SwarmBuom();
    engine::Routine SwarmChim();
    engine::Routine FinishBatSau();
    engine::Routine FinishBatBuom();
    engine::Routine FinishBatChim();
    engine::Routine Praise();
    // Makes a swarm around the plots, hidden: perPlotMax + 1 choices a
    // plot, cap in all; each pest faces +1 on the side given (right of its
    // plot's centre, or left) and is set up by setup.
    template <class P, class Setup>
    std::vector<P*> MakeSwarm(const engine::TemplateRef& tpl, int perPlotMax, int cap, engine::Vec2 size, float yAdd,
                              bool plusWhenRight, bool neverEmpty, Setup setup);
    bool Open(FarmStage stage);
    bool Close(FarmStage stage);
    void ReadDeveloperKeys();
    State states[3] = {State::NotYet, State::NotYet, State::NotYet};
    bool made[3] = {false, false, false}; // the stage's swarm is out
};

} // namespace com::wrenlet::mirel::farm
