// The harvest stage on FarmScene (the first half's fixture), started where
// the birds have left: the opening's timeline, every basket brought in, and
// tapping every tree until the shop button.
#include <numeric>

#include "games/farm/harvest/farm_item.h"
#include "games/farm/harvest/gio.h"
#include "games/farm/harvest/harvest_stage.h"
#include "platform/render/sprite_renderer.h"
#include "tests/games/farm/farm_fixture.h"

namespace farmtest {
namespace {

using com::wrenlet::mirel::farm::FarmItem;
using com::wrenlet::mirel::farm::Gio;
using com::wrenlet::mirel::farm::HarvestStage;

class HarvestStageTest : public FarmTest {
protected:
    HarvestStage* stage = nullptr;
    std::vector<Gio*> baskets;
    Object* shopButton = nullptr;
    std::vector<Object*> decorations;

    // FarmScene from its harvest on, with baskets of these capacities (the
    // scene's own, and copies of its last one when more are asked for).
    FarmParts BuildHarvest(std::vector<int> capacities, int plots = 4) {
        FarmParts p = Build(plots, 14);
        stage = HarvestStage::Instance();
        EXPECT_NE(stage, nullptr);
        while (stage->gios.size() < capacities.size()) {
            engine::Object& last = stage->gios.back()->GetObject();
            engine::Object* copy = world.Instantiate(last, last.Parent());
            copy->SetName("Basket" + std::to_string(stage->gios.size() + 1));
            stage->gios.push_back(copy->GetComponent<Gio>());
        }
        stage->gios.resize(capacities.size());
        for (size_t i = 0; i < capacities.size(); ++i) {
            baskets.push_back(stage->gios[i].Get());
            baskets.back()->maxStack = capacities[i];
        }
        for (auto& d : p.farm->collectifyList) decorations.push_back(d.Get());
        shopButton = p.farm->goToStore.Get();
        return p;
    }

    int Counted() const {
        int n = 0;
        for (Gio* g : baskets) n += g->maxStack - g->count + (g->IsFull() ? 1 : 0);
        return n;
    }
};

TEST_F(HarvestStageTest, TheOpeningBringsEveryBasketThenArmsThePlots) {
    FarmParts p = BuildHarvest({3, 3, 3, 3}); // four baskets: none may stay hidden
    Frames(1);
    const double t0 = Now();
    stage->ShowThuHoach();
    stage->ShowThuHoach(); // a second call changes nothing
    ASSERT_TRUE(RunUntil([&] { return baskets[0]->GetObject().ActiveSelf(); }, 10));
    EXPECT_NEAR(Now() - t0, 8, 0.05); // after the guide's interlude
    for (size_t i = 1; i < baskets.size(); ++i) {
        ASSERT_TRUE(RunUntil([&] { return baskets[i]->GetObject().ActiveSelf(); }, 1));
        EXPECT_NEAR(Now() - t0, 8 + 0.6 * i, 0.05);
    }
    EXPECT_EQ(Count("game10@Loa2"), 4);
    ASSERT_TRUE(RunUntil([&] { return stage->GetGioActived() != nullptr; }, 1));
    EXPECT_EQ(stage->GetGioActived(), baskets[0]);
    EXPECT_NEAR(Now() - t0, 8 + 0.6 * 4, 0.05);
    for (size_t i = 0; i < p.plots.size(); ++i) {
        ASSERT_TRUE(RunUntil([&] { return p.plots[i].harvest->isActived; }, 4));
        EXPECT_NEAR(Now() - t0, 10.4 + 3 + 0.3 * i, 0.05);
    }
    ASSERT_TRUE(RunUntil([&] { return decorations[0]->ActiveSelf(); }, 3));
    EXPECT_NEAR(Now() - t0, 10.4 + 3 + 1.2 + 1, 0.05);
    EXPECT_FALSE(decorations[1]->ActiveSelf());
    for (Gio* g : baskets) EXPECT_EQ(g->GetObject().Position(), g->moveTo);
}

TEST_F(HarvestStageTest, PickingEveryTreeFillsTheBasketsAndEndsTheFarm) {
    FarmParts p = BuildHarvest({5, 5, 5}); // room for every piece: each is counted once
    Frames(1);
    stage->ShowThuHoach();
    int pieces = 0;
    for (auto& plot : p.plots) {
        ASSERT_TRUE(RunUntil([&] { return plot.harvest->activedCollider2D->IsLive(); }, 30));
        while (!plot.harvest->IsDone()) {
            Tap(*plot.harvest);
            ++pieces;
            ASSERT_LT(pieces, 100);
        }
        --pieces; // the last tap picks the tree
    }
    Frames(2);
    EXPECT_EQ(Counted(), pieces); // every piece went into a basket
    EXPECT_EQ(world.FindObjectsOfType<FarmItem>().size(), size_t(pieces));
    int harvested = 0;
    for (auto& f : p.farm->harvestList) harvested += f.amount;
    EXPECT_EQ(harvested, pieces); // the shop gets every piece that flew
    ASSERT_TRUE(RunUntil([&] { return shopButton->ActiveSelf(); }, 15));
    for (Object* d : decorations) EXPECT_TRUE(d->ActiveSelf());
}

} // namespace
} // namespace farmtest
