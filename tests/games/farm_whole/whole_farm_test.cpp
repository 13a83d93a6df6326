// The whole farm played through the pointer on FarmScene: the
// first ten stages as the first half's fixture plays them, then the
// caterpillars, butterflies and birds, the harvest into the baskets, the
// shop button, the cart and three customers; then the stored shop is
// opened again in a fresh world, as on the next launch.
#include "games/farm/harvest/farm_item.h"
#include "games/farm/store/store_text.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "tests/games/farm_pests/pest_fixture.h"
#include "tests/games/farm_store/shop_fixture.h"
#include "tests/games/farm_whole/second_half_play.h"

namespace farmtest {
namespace {

using com::wrenlet::mirel::farm::FarmData;
using com::wrenlet::mirel::farm::FarmItem;
using com::wrenlet::mirel::farm::Gio;
using com::wrenlet::mirel::farm::StoreData;
using com::wrenlet::mirel::farm::StoreText;

class WholeFarm : public SecondHalfPlay {
protected:
    farm2test::PestParts pests;
    farm2test::ShopParts shop;
    std::vector<Gio*> baskets;

    // FarmScene with its pests, harvest and shop, read from the parts the
    // scene holds.
    FarmParts BuildWhole() {
        FarmParts p = Build(4, 1);
        pests.stages = PestStages::Instance();
        pests.harvest = HarvestStage::Instance();
        EXPECT_TRUE(pests.stages && pests.harvest);
        if (pests.harvest)
            for (auto& g : pests.harvest->gios) baskets.push_back(g.Get());
        shop.shop = world.FindObjectOfType<StoreManager>(true);
        shop.button = world.FindObjectOfType<OpenStore>(true);
        EXPECT_TRUE(shop.shop && shop.button);
        return p;
    }
};

TEST_F(WholeFarm, FromBareSoilToThreeServedCustomersAndBack) {
    FarmParts p = BuildWhole();
    for (int stage = 1; stage <= 10; ++stage) ASSERT_TRUE(PlayStage(p, stage)) << "stage " << stage;
    ASSERT_TRUE(PlayPests(*pests.stages));
    std::map<int, int> harvested;
    ASSERT_TRUE(PlayHarvest(p, *pests.harvest, harvested));
    for (auto& [id, n] : harvested) EXPECT_EQ(p.farm->harvestList[id].amount, n);
    ASSERT_GE(baskets.size(), 2u);
    EXPECT_TRUE(baskets[0]->IsFull()); // 4 plots give at least 12 pieces: two baskets of five fill up
    EXPECT_TRUE(baskets[1]->IsFull());
    Sales sales;
    ASSERT_TRUE(PlayShop(*shop.button, *shop.shop, 3, sales));
    for (int stage = 1; stage <= FarmManager::kStages; ++stage) EXPECT_EQ(p.farm->StageOpenCount(stage), 1) << stage;
    EXPECT_FALSE(p.farm->GetObject().ActiveSelf());

    std::vector<int> expected(10, 5);
    for (auto& [id, n] : harvested) expected[id] += n;
    FarmData stored;
    std::string why;
    const std::string document = engine::Prefs().GetString(StoreData::kKey);
    ASSERT_EQ(StoreData::Read(document, 10, stored, why), StoreData::ReadResult::Ok) << why;
    EXPECT_EQ(stored.coin, 100 + sales.coins);
    EXPECT_GT(sales.coins, 0);
    // Down by what was sold (and by orders still on the counter, stored
    // with the sale that came after them).
    for (size_t i = 0; i < 10; ++i) EXPECT_LE(stored.foods[i].amount, expected[i] - sales.sold[i]) << i;

    // The next launch: a fresh scene whose farm harvested nothing.
    {
        engine::World next;
        next.CreateScene("FarmScene");
        farm2test::ShopParts again = farm2test::AddShop(next, farm2test::ShopOptions{});
        for (int i = 0; i < 180; ++i) next.Step(kFrame);
        ASSERT_TRUE(again.shop->loaded);
        EXPECT_EQ(StoreData::Write(again.shop->farmData), document);
        EXPECT_EQ(StoreText::Get(again.coinText), StoreText::Count(stored.coin));
        for (size_t i = 0; i < 10; ++i)
            EXPECT_EQ(StoreText::Get(again.shelves[i]->Label()), StoreText::Count(stored.foods[i].amount)) << i;
    }
    world.MakeCurrent();
}

} // namespace
} // namespace farmtest
