#pragma once
// DogWcManager: the dog toilet and bath scene's controller. First the child
// cleans up after the dog: the scoop (XengMove) takes each of the droppings
// (Shit), each becomes a rubbish bag (TuiRac) that counts itself here; at the
// third the scoop goes and the bin (ThungRac) comes, is opened, takes the
// bags and, closed, slides away and starts the bath. The dog moves to its
// bath place and the tool bar slides in. Then five ordered steps, each
// checked by the spots on the dog that it changes:
//
//   step (stateTam)  done when                      tool put away  3 s later
//   1 wetting        every water spot wet (1)       water          the sponge
//   2 lathering      every lather spot foamy (1)    sponge         the water again; dirt spots awake
//   3 rinsing        every lather spot rinsed (2)   water          the dryer
//   4 drying         every water spot dry (4)       dryer          fur tufts awake; the comb
//   5 combing        every fur tuft combed (1)      comb           the end: showWhenDone appear
//
// Each step happens once, in this order; a check at the wrong step does
// nothing. Every step ends with hearts at the dog and its happy animation.
// When the rinse is done every water spot and dirt spot is made clean.
//
// Throughout, it marks what the child should touch next (the scoop onto a
// dropping, the bin, a bag into the bin, each tool onto the spots its step
// still needs, the way on at the end); its parts call RefreshMarks when
// they change.
//
// Instance is the live controller: set when it is created, empty once it is
// destroyed (a later scene's controller is never shadowed by a dead one).
#include <array>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class VetBan;
class XaBong;
class GiotNuoc;

// The bath's steps, as stateTam counts them.
enum class BathStep { Wetting = 1, Lathering, Rinsing, Drying, Combing, Done };

// The scene's stages as its trace names them ("stage 3 wetting", "stage 3
// done"): the two toilet stages, then the bath's steps.
enum class DogRoomStage { Droppings = 1, Bin, Wetting, Lathering, Rinsing, Drying, Combing, WayOn };
inline constexpr std::array<const char*, 9> kDogRoomStageNames{"",        "droppings", "bin",     "wetting", "lathering",
                                                               "rinsing", "drying",    "combing", "way on"};
constexpr DogRoomStage StageOf(BathStep step) { return DogRoomStage(int(step) + 2); }
void TraceStage(DogRoomStage stage, bool done);

class DogWcManager : public engine::Component {
    ENGINE_COMPONENT(DogWcManager, engine::Component)

public:
    static constexpr int kBags = 3;
    static constexpr float kScoopBackDelay = 1;
    static constexpr float kToolDelay = 3;
    static constexpr float kDogMoveSeconds = 0.5f;
    static constexpr float kBarSlideSeconds = 1;
    static constexpr float kBarFromX = -6.5f;

    static engine::Handle<DogWcManager> Instance;
    static DogWcManager* Get() { return Instance.Get(); }

    engine::Handle<engine::Object> DogClean; // carries an AnimationHelper
    engine::Handle<engine::Object> ItemGroup;
    engine::Handle<engine::Object> itemXeng;
    engine::Handle<engine::Object> thungRac;
    engine::Handle<engine::Object> itemVoi;
    engine::Handle<engine::Object> itemBongTam;
    engine::Handle<engine::Object> itemMayxay;
    engine::Handle<engine::Object> itemBanchai;
    std::vector<engine::Handle<VetBan>> listVetBan;
    std::vector<engine::Handle<engine::Object>> listLong;
    std::vector<engine::Handle<XaBong>> xaBongs;
    std::vector<engine::Handle<GiotNuoc>> giotNuocs;
    engine::Handle<engine::Object> targetMove;
    engine::Handle<engine::Object> DogCare; // held for the scene; not used
    engine::TemplateRef effectPB;
    engine::TemplateRef effectCleanPB;
    int tuiracCount = 0;
    int stateTam = int(BathStep::Wetting);
    // Shown 3 s after the last step: the scene's way on (the next button, a celebration).
    std::vector<engine::Handle<engine::Object>> showWhenDone;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void CountTuiRac();
    void ReActiveXeng();
    void PlayAnim();
    void StartCleanDog();
    void UpdateNuocTam();
    void UpdateXabong();
    void UpdateXabongXa();
    void UpdateXayKho();
    void UpdateLong();
    void PlayEffectTim(engine::Object* at);
    void PlayEffectClean(engine::Object* at);
    void XucPhan();
    void RefreshMarks();

private:
    template <class T> std::vector<T*> InScene() const;
    // Advances from `step` when `done` holds; false when it is not that step.
    bool Advance(BathStep step, bool done);
    engine::Routine StepDone(engine::Object* tool, std::function<void()> then);
    engine::Routine ScoopBack();
    std::vector<engine::RoutineId> scoopReturns;
    bool bathStarted = false;
};
