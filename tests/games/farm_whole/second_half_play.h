#pragma once
// Plays the farm's second half the way a child would, on any farm built by
// the first half's fixture (in code or from FarmScene): the caterpillars,
// the butterflies, the birds, the harvest, the shop button, the cart and
// some customers. Each step waits, within a bound, for what a child would
// wait for, and says what never came.
#include <map>
#include <vector>

#include "games/farm/harvest/gio.h"
#include "games/farm/harvest/harvest_stage.h"
#include "games/farm/pests/pest_stages.h"
#include "games/farm/pests/pest_tool.h"
#include "games/farm/store/open_store.h"
#include "games/farm/store/store_manager.h"
#include "tests/games/farm/farm_fixture.h"

namespace farmtest {

using com::wrenlet::mirel::farm::HarvestStage;
using com::wrenlet::mirel::farm::OpenStore;
using com::wrenlet::mirel::farm::PestStages;
using com::wrenlet::mirel::farm::PestTool;
using com::wrenlet::mirel::farm::StoreManager;

// What the sales came to.
struct Sales {
    int coins = 0;              // coins earned
    std::vector<int> sold = std::vector<int>(10, 0); // pieces by produce
    int customers = 0;
};

class SecondHalfPlay : public FarmTest {
protected:
    SecondHalfPlay();

    // Stages 11 to 13.
    // onStage(12) and onStage(13) run when the butterflies' net and the
    // birds' scarecrow are ready.
    ::testing::AssertionResult PlayPests(PestStages& stages, const std::function<void(int)>& onStage = {});
    // Stage 14: taps every tree until it is picked; what each produce gave.
    ::testing::AssertionResult PlayHarvest(FarmParts& p, HarvestStage& harvest, std::map<int, int>& harvested);
    // Taps the shop button, the cart, then serves customers as they come.
    // onMoment("cart"), ("shelves"), ("customers") run as the shop gets there.
    ::testing::AssertionResult PlayShop(OpenStore& button, StoreManager& shop, int customers, Sales& sales,
                                        const std::function<void(const char*)>& onMoment = {});

private:
    template <class P>
    ::testing::AssertionResult CatchAll(PestTool& tool, engine::Component& container, std::vector<engine::Handle<P>>& swarm,
                                        const std::function<bool()>& closing);
    void MoveFinger(Vec2 to, float seconds = 0.25f);
};

} // namespace farmtest
