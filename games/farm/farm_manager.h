#pragma once
// FarmManager: the conductor of "FarmScene". It runs the farm's stages
// (FarmStage, farm_stages.h) strictly one after another as timed routines,
// hands the tools in and out and slides the seed bar. Scene objects report
// through the Check operations; the controller decides when a stage is
// over. Each stage opens once and closes once: a check that passes again,
// or a report that comes early or late, is logged and ignored.
#include <array>
#include <string>
#include <vector>

#include "games/farm/farm_stages.h"
#include "games/farm/food.h"
#include "games/farm/sprite_access.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace com::wrenlet::mirel::farm {

class BoCao;
class BomTarget;
class BuNhinItem;
class BinhTuoi;
class GieoHat;
class MainController;
class MatTroi;
class OdatController;
class StrawTarget;
class ThungRac;
class TuiPhan;
class XengDao;
class XengNap;

class FarmManager : public engine::Component {
    ENGINE_COMPONENT(FarmManager, engine::Component)
public:
    static constexpr int kStages = kFarmStageCount;
    static engine::Handle<FarmManager> m_Instance;

    // ---- scene data
    engine::Handle<MainController> mainController;
    engine::Vec3 barFrom, barTo;                   // seed bar, local
    engine::Handle<engine::Object> gieoHatBar;
    engine::TemplateRef gieoHatDragPrefab;
    std::vector<engine::TemplateRef> treesList;    // by seed id
    std::vector<SpriteRef> iconList;               // produce icon by tree id
    std::vector<engine::Handle<OdatController>> odatList;
    engine::Handle<ThungRac> thungRac;
    engine::Handle<BuNhinItem> buNhin, mayBom;
    engine::Handle<StrawTarget> buNhinTarget;
    engine::Handle<BomTarget> bomTarget;
    engine::Handle<BoCao> bocCao;
    engine::Handle<engine::Object> caoDatGroup;
    engine::Handle<engine::Object> racGroup;
    engine::Handle<XengDao> xengDao;
    engine::Handle<XengNap> xengNap;
    engine::Handle<BinhTuoi> binhTuoi;
    engine::Handle<MatTroi> matTroi;
    engine::Handle<TuiPhan> tuiPhan;
    engine::TemplateRef xengNapPB;
    engine::TemplateRef itemPB;
    std::vector<Food> harvestList;                 // by tree id
    std::vector<engine::Handle<engine::Object>> collectifyList;
    engine::Handle<engine::Object> goToStore;

    // ---- run time
    // Where the chain begins: stage 1 in play; a test may begin later, with
    // the stages before it counted as done.
    int firstStage = 1;
    bool isLock = false;
    engine::Handle<GieoHat> activedGieoHat;

    static FarmManager* Instance() { return m_Instance.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // ---- reports from the scene
    void CheckDonRac();
    void CheckFinishBunhin();
    void CheckFinishMayBom();
    void CheckFinishCaoDat();
    void CheckFinishDaoHo();
    void CheckFinishGieoHat();
    void CheckFinishNapDat();
    void CheckFinishTuoiNuoc();
    void CheckFinishChieuNang();
    void CheckFinishBonPhan();
    void ActiveTuoiNuoc();
    void CheckShowFinish();

    // ---- stage openings (each runs once)
    void StartDonRacStep();
    void NextStepBunhin();
    void StartMayBom();
    void StartCaoDat();
    void ShowDaoHo();
    void ShowGieoHat();
    void ShowNapDat();
    void ShowTuoiNuoc();
    void ShowChieuNang();
    void ShowBonPhan();
    void ShowBatSau();
    // The opening of a stage; for the butterflies, the birds and the
    // harvest, whose routines belong to the pest and harvest stages, only
    // its record.
    void StartStage(FarmStage stage);
    void StartStage(int stage) {
        if (IsFarmStage(stage)) StartStage(FarmStage(stage));
    }

    // ---- seed bar and the selected plot
    void ShowPopupSeeds();
    void HidenPopupSeeds();
    void SwapTextBox(GieoHat& gieoHat);

    // ---- lookups
    // The tree template of a seed id brought into the list; empty when the list is.
    engine::TemplateRef GetTreeInList(int id) const;
    // A seed id brought into the tree list (0 when the list is empty).
    int ClampTreeId(int id) const;
    SpriteRef GetIconFarmItem(int index) const;
    const engine::TemplateRef& GetFarmItemPrefab() const { return itemPB; }
    const engine::TemplateRef& GetItemDragPB() const { return gieoHatDragPrefab; }
    static engine::Vec3 RandomPositionFromOrigin(engine::Vec3 center, engine::Vec2 size, float yAdd);
    static float RandomRotation();
    void CreateOrShow();

    const std::vector<engine::Handle<OdatController>>& OdatList() const { return odatList; }
    std::vector<Food>& HarvestList() { return harvestList; }
    ThungRac* GetThungRac() const;

    // ---- stage bookkeeping (tests, the scenario trace)
    bool StageOpened(int stage) const { return Valid(stage) && opened[stage - 1]; }
    bool StageClosed(int stage) const { return Valid(stage) && closed[stage - 1]; }
    int StageOpenCount(int stage) const { return Valid(stage) ? openCount[stage - 1] : 0; }

private:
    static bool Valid(int stage) { return stage >= 1 && stage <= kStages; }
    // False (logged) when the stage has opened before.
    bool OpenStage(FarmStage stage);
    // False (logged) unless the stage is open and not yet closing.
    bool CloseStage(FarmStage stage);
    // Whether every plot has the step done, read through pick.
    template <class Pick> bool EveryPlot(Pick pick) const;
    void ReadDeveloperKeys();

    engine::Routine Interlude(float wait);
    engine::Routine Praise();
    engine::Routine StartDonRacStepIE();
    engine::Routine FinishDonRac();
    engine::Routine NextStepBunhinIE();
    engine::Routine FinishBuNhin();
    engine::Routine FinishMayBom();
    engine::Routine FinishCaoDat();
    engine::Routine ShowDaoHoIE();
    engine::Routine FinishDaoHo();
    engine::Routine FinishGieoHat();
    engine::Routine FinishNapDat();
    engine::Routine ActiveTuoiNuocIE();
    engine::Routine FinishTuoiNuoc();
    engine::Routine FinishChieuNang();
    engine::Routine FinishBonPhan();
    engine::Routine ShowFinishGame();

    std::array<bool, kStages> opened{};
    std::array<bool, kStages> closed{};
    std::array<int, kStages> openCount{};
    bool wateringShown = false;
    bool finishShown = false;
};

} // namespace com::wrenlet::mirel::farm
