// The whole farm played through the pointer on one code-built scene: the
// first ten stages as the first half's fixture plays them, then the
// caterpillars, butterflies and birds, the harvest into the baskets, the
// shop button, the cart and three customers; then the stored shop is
// opened again in a fresh world, as on the next launch.
#include <map>

#include "games/farm/harvest/farm_item.h"
#include "games/farm/harvest/gio.h"
#include "games/farm/store/store_text.h"
#include "platform/physics/contact_area.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "tests/games/farm/farm_fixture.h"
#include "tests/games/farm_pests/pest_fixture.h"
#include "tests/games/farm_store/shop_fixture.h"

namespace farmtest {
namespace {

using com::wrenlet::mirel::farm::FarmData;
using com::wrenlet::mirel::farm::FarmItem;
using com::wrenlet::mirel::farm::Gio;
using com::wrenlet::mirel::farm::Guest;
using com::wrenlet::mirel::farm::PestTool;
using com::wrenlet::mirel::farm::StoreData;
using com::wrenlet::mirel::farm::StoreText;

class WholeFarm : public FarmTest {
protected:
    farm2test::PestParts pests;
    farm2test::ShopParts shop;
    std::vector<Gio*> baskets;

    WholeFarm() {
        engine::UsePrefsInMemory();
        Guest::NumberShowHand = 0;
    }

    FarmParts BuildWhole() {
        FarmParts p = Build(4, 1);
        Object& farmObj = p.farm->GetObject();
        pests = farm2test::AddPestParts(world, *p.farm, farmObj);
        world.BeginConstruction();
        auto piece = std::make_unique<Object>("Produce");
        piece->AddComponent(std::make_unique<engine::SpriteRenderer>());
        piece->AddComponent(std::make_unique<FarmItem>());
        p.farm->itemPB = std::make_shared<engine::Template>("Produce", std::move(piece));
        for (int i = 0; i < 3; ++i) {
            Object* o = world.CreateObject("Basket" + std::to_string(i), &farmObj);
            o->SetPosition({9, 3.8f});
            o->SetActive(false);
            Gio* g = o->AddComponent<Gio>();
            g->maxStack = 4;
            g->moveTo = {-6.0f + 2.5f * i, 3.8f, 0};
            baskets.push_back(g);
            pests.harvest->gios.push_back(g);
        }
        Object* flowers = world.CreateObject("Flowers", &farmObj);
        flowers->SetActive(false);
        p.farm->collectifyList.push_back(flowers);
        world.EndConstruction();
        farm2test::ShopOptions o;
        o.withFarm = false;
        o.shopActive = false;
        shop = farm2test::AddShop(world, o, p.farm);
        shop.button->GetObject().SetActive(false);
        p.farm->goToStore = &shop.button->GetObject();
        return p;
    }

    void MoveFinger(Vec2 to, float seconds = 0.25f) {
        const Vec2 from = Input().PointerWorld().XY();
        const int steps = std::max(2, int(seconds / kFrame));
        for (int i = 1; i <= steps; ++i) {
            Input().InjectPointerMoveAt(from + (to - from) * (float(i) / steps));
            world.Step(kFrame);
        }
        Frames(3);
    }
    Vec2 Tip(PestTool& tool) { return tool.childTake->GetObject().LocalPosition().XY(); }
    bool Usable(PestTool& tool) { return tool.itemDrag->IsActiveAndEnabled() && tool.dragCollder->IsLive() && !tool.itemDrag->isBack; }

    // Catches every pest of a swarm with the tool into the container.
    template <class P>
    ::testing::AssertionResult CatchAll(PestTool& tool, engine::Component& container, std::vector<engine::Handle<P>>& swarm,
                                        std::function<bool()> stageClosing) {
        for (int round = 0; round < 30 && !stageClosing(); ++round) {
            if (!RunUntil([&] { return Usable(tool); }, 10)) return ::testing::AssertionFailure() << "the tool never came";
            P* next = nullptr;
            for (auto& pest : swarm)
                if (pest && pest->GetObject().Parent() != &container.GetObject()) next = pest.Get();
            if (!next) break;
            Input().InjectPointerDownAt(tool.GetObject().Position().XY());
            world.Step(kFrame);
            MoveFinger(next->GetObject().Position().XY() - Tip(tool));
            MoveFinger(container.GetObject().Position().XY() - Tip(tool));
            Release();
            Run(0.4f);
        }
        return RunUntil(stageClosing, 2) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the swarm was not all caught";
    }
};

TEST_F(WholeFarm, FromBareSoilToThreeServedCustomersAndBack) {
    FarmParts p = BuildWhole();
    for (int stage = 1; stage <= 10; ++stage) ASSERT_TRUE(PlayStage(p, stage)) << "stage " << stage;

    // 11 caterpillars
    ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(11); }, 40));
    ASSERT_TRUE(RunUntil([&] { return !pests.stages->swarmSaus.empty(); }, 5));
    ASSERT_TRUE(CatchAll(*pests.tweezers, *pests.jar, pests.stages->swarmSaus, [&] { return pests.stages->StageState(11) == 2; }));
    // 12 butterflies
    ASSERT_TRUE(RunUntil([&] { return !pests.stages->swarmBuoms.empty(); }, 15));
    ASSERT_TRUE(CatchAll(*pests.net, *pests.cage, pests.stages->swarmBuoms, [&] { return pests.stages->StageState(12) == 2; }));
    // 13 birds
    ASSERT_TRUE(RunUntil([&] { return pests.scarecrow->itemDrag->IsActiveAndEnabled() && pests.scarecrow->colliderActived->IsLive(); }, 20));
    Hold(*pests.scarecrow->itemDrag, pests.scarecrowSpot->Position().XY());
    Release();
    ASSERT_EQ(pests.stages->StageState(13), 2);
    // 14 harvest
    ASSERT_TRUE(RunUntil([&] { return pests.harvest->Opened(); }, 20));
    std::map<int, int> harvested;
    for (auto& plot : p.plots) {
        ASSERT_TRUE(RunUntil([&] { return plot.harvest->activedCollider2D->IsLive(); }, 30));
        while (!plot.harvest->IsDone()) Tap(*plot.harvest);
        harvested[plot.plot->GetIndex()] += plot.harvest->maxStack;
    }
    for (auto& [id, n] : harvested) EXPECT_EQ(p.farm->harvestList[id].amount, n);
    EXPECT_TRUE(baskets[0]->IsFull()); // 4 plots give at least 12 pieces: two baskets fill up
    EXPECT_TRUE(baskets[1]->IsFull());

    // The shop button, then the shop.
    ASSERT_TRUE(RunUntil([&] { return shop.button->GetObject().ActiveInHierarchy(); }, 20));
    for (int stage = 1; stage <= 13; ++stage) EXPECT_EQ(p.farm->StageOpenCount(stage), stage <= 11 ? 1 : 0) << stage;
    Run(0.5f);
    Tap(*shop.button);
    EXPECT_FALSE(p.farm->GetObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return shop.cart->colliderActived->IsLive(); }, 20));
    Tap(*shop.cart);
    ASSERT_TRUE(RunUntil([&] { return shop.shop->call; }, 10));
    std::vector<int> expected(10, 5);
    for (auto& [id, n] : harvested) expected[id] += n;
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(shop.shop->farmData.foods[i].amount, expected[i]) << i;

    // Three customers, served as they come.
    int coins = 100, served = 0;
    std::vector<int> sold(10, 0);
    for (int round = 0; served < 3 && round < 30; ++round) {
        Guest* g = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            for (auto& place : shop.shop->guestStack)
                if (place.guest && !place.guest->Paying() && place.guest->colliderActived->IsLive()) g = place.guest.Get();
            return g != nullptr;
        }, 15));
        engine::Handle<Guest> guest(g);
        const int n = g->GetItemBuy() ? g->GetItemBuy()->Sll() : 0;
        const int index = g->IndexSeed();
        Tap(*g);
        ASSERT_TRUE(RunUntil([&] { return !guest || guest->Leaving(); }, 10));
        coins += n * (index + 1);
        sold[index] += n;
        ++served;
    }
    EXPECT_EQ(served, 3);
    Run(0.5f);
    FarmData stored;
    std::string why;
    ASSERT_EQ(StoreData::Read(engine::Prefs().GetString(StoreData::kKey), 10, stored, why), StoreData::ReadResult::Ok) << why;
    EXPECT_EQ(stored.coin, coins);
    EXPECT_GT(stored.coin, 100);
    // The stock went down by what was sold (and by the orders still out,
    // which are stored with the sale after them).
    for (size_t i = 0; i < 10; ++i) EXPECT_LE(stored.foods[i].amount, expected[i] - sold[i]) << i;
    const std::string document = engine::Prefs().GetString(StoreData::kKey);

    // The next launch: a fresh scene whose farm harvested nothing.
    {
        engine::World next;
        next.CreateScene("FarmScene");
        farm2test::ShopOptions o;
        farm2test::ShopParts again = farm2test::AddShop(next, o);
        for (int i = 0; i < 180; ++i) next.Step(kFrame);
        ASSERT_TRUE(again.shop->loaded);
        EXPECT_EQ(StoreData::Write(again.shop->farmData), document);
        EXPECT_EQ(StoreText::Get(again.coinText), StoreText::Count(coins));
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(StoreText::Get(again.shelves[i]->Label()), StoreText::Count(stored.foods[i].amount)) << i;
    }
    world.MakeCurrent();
}

} // namespace
} // namespace farmtest
