#pragma once
// The pest stages on a small code-built farm: a hidden farm controller with
// plots wherever a test wants them, the tweezers and the jar on the left,
// the net and the cage on the right, the scarecrow with its spot, and the
// caterpillar, butterfly and bird templates (each a one-slot skeleton).
// A harvest stage waits for the birds to leave. Presses go through the
// input system; the world steps in frames of 1/60 s.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/farm/farm_manager.h"
#include "games/farm/harvest/harvest_stage.h"
#include "games/farm/item_drag.h"
#include "games/farm/odat_controller.h"
#include "games/farm/pests/bu_nhin.h"
#include "games/farm/pests/chim.h"
#include "games/farm/pests/child_take.h"
#include "games/farm/pests/pest.h"
#include "games/farm/pests/pest_container.h"
#include "games/farm/pests/pest_stages.h"
#include "games/farm/pests/pest_tool.h"
#include "platform/anim/skeleton_data.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "tests/games/farm_support/sound_log.h"

namespace farm2test {

using namespace com::wrenlet::mirel::farm;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// A one-slot skeleton with these animations (name, seconds).
engine::SkeletonDataRef SkeletonWith(const std::vector<std::pair<std::string, float>>& animations, const std::string& glyph);

// The pest parts, added to a farm controller (a small one here, or the
// first half's whole farm).
struct PestParts {
    PestStages* stages = nullptr;
    HarvestStage* harvest = nullptr;
    BinhSau* jar = nullptr;
    NhipBatSau* tweezers = nullptr;
    LongBuom* cage = nullptr;
    VotBuom* net = nullptr;
    BuNhin* scarecrow = nullptr;
    Object* scarecrowSpot = nullptr;
    Object* birdSound = nullptr;
};

// Adds the pest parts under parent (the farm controller's object).
PestParts AddPestParts(engine::World& world, FarmManager& farm, Object& parent);

// One small farm in its own world (a test may make several in turn).
class PestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::World world;
    engine::LogCapture logs;
    SoundLog sounds{world};
    FarmManager* farm = nullptr;
    std::vector<OdatController*> plots;

    PestWorld();

    // A hidden farm controller with plots at these places, and the pest parts.
    PestParts Build(const std::vector<Vec2>& plotPlaces);
    // count plots 3 units apart on rows of four.
    static std::vector<Vec2> Grid(int count);

    void Frames(int n);
    void Run(float seconds);
    bool RunUntil(const std::function<bool()>& cond, float timeout = 30);
    double Now() const { return world.Time().time; }

    // ---- the pointer
    engine::InputSystem& Input() { return engine::InputSystem::Of(world); }
    void Press(Vec2 at);
    // Moves the finger to `to` over seconds, a physics step or more on the way.
    void MoveTo(Vec2 to, float seconds = 0.2f);
    void Lift();
    // Picks up the tool and brings its tip to `to` (the finger stays down).
    void TipTo(PestTool& tool, Vec2 to);
    static Vec2 TipOffset(PestTool& tool);
    bool WaitUsable(PestTool& tool, float timeout = 10);
    int LogCount(const std::string& fragment) const;
};

class PestTest : public ::testing::Test, public PestWorld {
protected:
    using PestWorld::Run;
};

} // namespace farm2test
