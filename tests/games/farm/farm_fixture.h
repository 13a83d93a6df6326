#pragma once
// The farm as the game has it, loaded from its own content files
// (FarmScene and its templates), on a world stepped in frames of 1/60 s.
// The pointer goes through the input system (presses find their objects as
// in play), and the sounds the scene's sound controller starts are
// collected from the recording audio backend, named by their index.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/farm/binh_tuoi.h"
#include "games/farm/bo_cao.h"
#include "games/farm/bom_target.h"
#include "games/farm/bu_nhin_item.h"
#include "games/farm/cao_dat.h"
#include "games/farm/dirty_item.h"
#include "games/farm/effect_helper.h"
#include "games/farm/farm_manager.h"
#include "games/farm/gieo_hat.h"
#include "games/farm/hat_giong_item_ui.h"
#include "games/farm/item_drag.h"
#include "games/farm/main_controller.h"
#include "games/farm/odat_controller.h"
#include "games/farm/plot_steps.h"
#include "games/farm/plot_tools.h"
#include "games/farm/straw_target.h"
#include "games/farm/text_box.h"
#include "games/farm/thu_hoach.h"
#include "games/farm/thung_rac.h"
#include "games/farm/tree.h"
#include "games/farm/ui_item_drag.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/contact_area.h"
#include "tests/games/farm_support/sound_log.h"
#include "tests/support/game_scene.h"

namespace farmtest {

using namespace com::wrenlet::mirel::farm;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

struct PlotParts {
    OdatController* plot = nullptr;
    DaoHo* dig = nullptr;
    GieoHat* sow = nullptr;
    NapDat* cover = nullptr;
    TuoiNuoc* water = nullptr;
    ChieuNang* sun = nullptr;
    BonPhan* feed = nullptr;
    ThuHoach* harvest = nullptr;
    Object* hole = nullptr;
    Object* seedInGround = nullptr;
    Object* mound = nullptr;
    Object* wetSoil = nullptr;
    Vec2 Center() const { return plot->GetObject().Position().XY(); }
};

struct FarmParts {
    FarmManager* farm = nullptr;
    MainController* guide = nullptr;
    ThungRac* bin = nullptr;
    std::vector<DirtyItem*> rubbish;
    StrawTarget* scarecrowSpot = nullptr;
    BuNhinItem* scarecrow = nullptr;
    BomTarget* pumpSpot = nullptr;
    BuNhinItem* pump = nullptr;
    BoCao* rake = nullptr;
    CaoDat* soil = nullptr;
    XengDao* spade = nullptr;
    XengNap* coverSpade = nullptr;
    BinhTuoi* can = nullptr;
    MatTroi* sun = nullptr;
    TuiPhan* bag = nullptr;
    Object* seedBar = nullptr;
    std::vector<HatGiongItemUI*> packets;
    std::vector<PlotParts> plots;
    EffectHelper* effects = nullptr;
};

class FarmTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::World world;
    engine::LogCapture logs;
    // Clips started, as "clip@player": "game3@Loa1" is callSoundGame(3),
    // "game2@Loa2" PlaySoundUI(2); a praise is "talk@Loa2" then "game15@Loa1".
    farm2test::SoundLog soundLog{world};
    std::vector<std::string>& sounds = soundLog.sounds;
    std::vector<double>& soundTimes = soundLog.times;
    std::vector<std::string> farmTrace; // "stage 5 digging", "stage 5 done"

    FarmTest();
    ~FarmTest() override;

    // FarmScene with its first `plots` plots (the others leave the farm);
    // the chain starts at firstStage on the farm's first frame.
    FarmParts Build(int plots = 4, int firstStage = 1);
    // The parts of a farm loaded from a scene file (found through its controller).
    static FarmParts PartsOf(FarmManager& farm);

    void Run(float seconds);
    void Frames(int n);
    // Runs frames until cond holds; false after timeout seconds.
    bool RunUntil(const std::function<bool()>& cond, float timeout = 30);
    double Now() const { return world.Time().time; }
    int Count(const std::string& sound) const;

    // ---- the pointer
    engine::InputSystem& Input() { return engine::InputSystem::Of(world); }
    // Press and release on the next frame.
    void Tap(Vec2 at);
    void Tap(engine::Component& c) { Tap(c.GetObject().Position().XY()); }
    // Press item where it stands, move to `to` over seconds, release.
    void Drag(ItemDrag& item, Vec2 to, float seconds = 0.3f);
    // Press and move only (the finger stays down).
    void Hold(ItemDrag& item, Vec2 to, float seconds = 0.3f);
    void Release();
    // Pull a seed out of a packet, move it to `to` and lift the finger.
    void Sow(HatGiongItemUI& packet, Vec2 to, float seconds = 0.3f);
    // Waits for a drag item to be pressable (enabled, with a live area).
    bool WaitReady(ItemDrag& item, float timeout = 30);
    static bool Ready(ItemDrag& item);

    static ItemDrag& DragOf(engine::Component& c) { return *c.GetObject().GetComponent<ItemDrag>(); }

    // Plays one stage the way a child would, waiting (with a bound) for each
    // thing to become usable; false with a message when something never did.
    ::testing::AssertionResult PlayStage(FarmParts& p, int stage);
    // Runs when a stage being played is ready for the child's first touch.
    std::function<void(int stage)> onReady;
    // Uses a plot tool on every plot in turn.
    ::testing::AssertionResult UseOnEveryPlot(FarmParts& p, ItemDrag& tool, int stage = 0);

private:
    std::unique_ptr<testsupport::LabelScenes> scene;
    int traceSink = 0;
};

} // namespace farmtest
