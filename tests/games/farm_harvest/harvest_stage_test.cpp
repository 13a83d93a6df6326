// The harvest stage on the whole code-built farm (the first half's
// fixture), started where the birds have left: the opening's timeline,
// every basket brought in, and tapping every tree until the shop button.
#include <numeric>

#include "games/farm/harvest/farm_item.h"
#include "games/farm/harvest/gio.h"
#include "games/farm/harvest/harvest_stage.h"
#include "platform/core/template_tree.h"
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

    FarmParts BuildHarvest(std::vector<int> capacities, int plots = 4) {
        FarmParts p = Build(plots, 14);
        // The produce piece of the harvest.
        auto piece = std::make_unique<Object>("Produce");
        piece->AddComponent(std::make_unique<engine::SpriteRenderer>());
        piece->AddComponent(std::make_unique<FarmItem>());
        p.farm->itemPB = std::make_shared<engine::Template>("Produce", std::move(piece));

        world.BeginConstruction();
        Object* root = world.CreateObject("Harvest", &p.farm->GetObject());
        stage = root->AddComponent<HarvestStage>();
        for (size_t i = 0; i < capacities.size(); ++i) {
            Object* o = world.CreateObject("Basket" + std::to_string(i), root);
            o->SetPosition({9, 3.5f});
            o->SetActive(false);
            Gio* g = o->AddComponent<Gio>();
            g->maxStack = capacities[i];
            g->moveTo = {-6.0f + 2.5f * i, 3.5f, 0};
            baskets.push_back(g);
            stage->gios.push_back(g);
        }
        for (int i = 0; i < 2; ++i) {
            decorations.push_back(world.CreateObject("Flowers" + std::to_string(i), &p.farm->GetObject()));
            decorations.back()->SetActive(false);
            p.farm->collectifyList.push_back(decorations.back());
        }
        shopButton = world.CreateObject("GoToStore");
        shopButton->SetActive(false);
        p.farm->goToStore = shopButton;
        world.EndConstruction();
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
