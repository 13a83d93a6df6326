// The shop on a code-built scene: its opening timeline, unloading the cart
// onto the shelves, orders and sales with their stored document, the
// customer queue, and opening from the farm.
#include <algorithm>

#include "games/farm/skeleton_access.h"
#include "games/farm/store/text_box_canvas.h"
#include "games/farm/store/store_text.h"
#include "platform/physics/contact_area.h"
#include "platform/prefs/prefs.h"
#include "tests/games/farm_store/shop_fixture.h"
#include "toolkit/next_touch.h"

namespace farm2test {
namespace {

std::string Doc(int coin, const std::vector<int>& amounts) {
    FarmData d{coin, {}};
    for (size_t i = 0; i < amounts.size(); ++i) d.foods.push_back({int(i), amounts[i]});
    return StoreData::Write(d);
}

FarmData StoredData() {
    FarmData d;
    std::string why;
    EXPECT_EQ(StoreData::Read(engine::Prefs().GetString(StoreData::kKey), 10, d, why), StoreData::ReadResult::Ok) << why;
    return d;
}

ShopOptions Harvest(std::vector<Food> harvest) {
    ShopOptions o;
    o.harvest = std::move(harvest);
    return o;
}

std::string Mood(Guest& g) { return com::wrenlet::mirel::farm::SkeletonAccess::Current(g.Skeleton()); }

using ShopOpening = ShopTest;

TEST_F(ShopOpening, FollowsItsTimeline) {
    ShopParts p = Build(Harvest({{0, 2}}));
    Run(2.1f);
    EXPECT_FALSE(p.shop->loaded);
    Run(0.2f); // 2.3 s
    EXPECT_TRUE(p.shop->loaded);
    EXPECT_EQ(StoreText::Get(p.coinText), "x100");
    EXPECT_EQ(StoreText::Get(&p.shelves[0]->GetObject().Find("Label")[0]), "x5");
    Run(4.6f); // 6.9 s: the cart is still empty
    EXPECT_EQ(p.cart->GetObject().ChildCount(), 1); // its hand only
    Run(0.2f); // 7.1 s
    EXPECT_EQ(p.cart->GetObject().ChildCount(), 3); // two pieces of produce 0
    EXPECT_FALSE(p.cart->GetObject().ActiveSelf());
    Run(2.0f); // 9.1 s: the cart rolls in
    EXPECT_TRUE(p.cart->GetObject().ActiveSelf());
    EXPECT_EQ(sounds.Count("game3@Loa1"), 1);
    ASSERT_TRUE(RunUntil([&] { return p.cart->colliderActived->IsLive(); }, 2));
    EXPECT_NEAR(Now(), 10.0, 0.05);
    Run(3);
    EXPECT_FALSE(p.shop->call); // customers wait for the cart to be tapped
    Tap(*p.cart);
    const double tapped = Now();
    ASSERT_TRUE(RunUntil([&] { return p.shop->call; }, 10));
    EXPECT_NEAR(Now() - tapped, 5.0, 0.05);
}

TEST_F(ShopOpening, UnloadingAddsTheHarvestToTheShelves) {
    ShopParts p = Build(Harvest({{0, 3}, {1, 0}, {2, 2}}));
    ASSERT_TRUE(OpenAndUnload(p));
    // Right after the tap the labels count up from the old stock...
    EXPECT_EQ(p.shop->farmData.foods[0].amount, 8);
    EXPECT_EQ(p.shop->farmData.foods[1].amount, 5);
    EXPECT_EQ(p.shop->farmData.foods[2].amount, 7);
    EXPECT_EQ(Stored(), Doc(100, {8, 5, 7, 5, 5, 5, 5, 5, 5, 5}));
    // ...to the new one once every piece has landed.
    ASSERT_TRUE(RunUntil([&] { return p.shelves[0]->Pending() == 0 && p.shelves[2]->Pending() == 0; }, 10));
    EXPECT_EQ(p.shelves[0]->_amount, 8);
    EXPECT_EQ(p.shelves[1]->_amount, 5);
    EXPECT_EQ(p.shelves[2]->_amount, 7);
    EXPECT_EQ(sounds.Count("game11@Loa2"), 5); // one per landed piece
}

TEST_F(ShopOpening, TheLabelCountsPieceByPiece) {
    ShopParts p = Build(Harvest({{0, 4}}));
    ASSERT_TRUE(RunUntil([&] { return p.cart->colliderActived->IsLive(); }, 20));
    Tap(*p.cart);
    Run(0.2f);
    std::vector<int> seen{p.shelves[0]->_amount};
    while (p.shelves[0]->Pending() > 0 && Now() < 60) {
        Frames(1);
        if (p.shelves[0]->_amount != seen.back()) seen.push_back(p.shelves[0]->_amount);
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(StoreText::Get(p.shelves[0]->Label()), "x9");
}

TEST_F(ShopOpening, TheButtonPutsTheFarmAwayAndOpensTheShop) {
    ShopOptions o;
    o.harvest = {{0, 1}};
    o.shopActive = false;
    ShopParts p = Build(o);
    p.farm->GetObject().SetActive(true);
    Frames(2);
    EXPECT_FALSE(p.shop->GetObject().ActiveInHierarchy());
    Tap(*p.button);
    EXPECT_FALSE(p.farm->GetObject().ActiveSelf());
    EXPECT_FALSE(p.button->GetObject().ActiveSelf());
    EXPECT_TRUE(p.shop->GetObject().ActiveInHierarchy());
    ASSERT_TRUE(OpenAndUnload(p));
    EXPECT_EQ(p.shop->farmData.foods[0].amount, 6); // the hidden farm's harvest came along
}

// ---- selling ------------------------------------------------------------------------

class ShopSelling : public ShopTest {
protected:
    // Opens the shop, sets the stock of produce 3, and takes the first
    // customer wanting `want` of it to the counter.
    Guest* FirstCustomer(ShopParts& p, int stock, int want) {
        if (!OpenAndUnload(p)) return nullptr;
        p.shop->farmData.foods[3].amount = stock;
        if (!RunUntil([&] { return !Queued(p).empty(); }, 5)) return nullptr;
        Guest* g = Queued(p)[0];
        g->Init(3, want);
        return WaitTappable(*g) ? g : nullptr;
    }
};

struct OrderCase {
    int stock, want;
    int sold;         // what the order holds (0: no order)
    const char* mood; // how the customer leaves
};

class ShopOrders : public ShopSelling, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ShopOrders, QuantitiesComeFromTheStock) {
    const OrderCase c = GetParam();
    ShopParts p = Build();
    Guest* g = FirstCustomer(p, c.stock, c.want);
    ASSERT_NE(g, nullptr);
    engine::Handle<Guest> guest(g);
    EXPECT_EQ(p.shop->farmData.foods[3].amount, c.stock - c.sold); // taken at once, in memory
    if (c.sold > 0) {
        ASSERT_NE(g->GetItemBuy(), nullptr);
        EXPECT_EQ(g->GetItemBuy()->Sll(), c.sold);
        EXPECT_EQ(StoreText::Get(g->GetItemBuy()->sllText.Get()), StoreText::Count(c.sold));
    } else {
        EXPECT_EQ(g->GetItemBuy(), nullptr);
    }
    const std::string before = Stored();
    Tap(*g);
    ASSERT_TRUE(RunUntil([&] { return guest && guest->Leaving(); }, 10));
    EXPECT_EQ(Mood(*guest), c.mood);
    const int coins = 100 + c.sold * 4; // produce 3 costs 4
    EXPECT_EQ(p.shop->farmData.coin, coins);
    EXPECT_EQ(StoreText::Get(p.coinText), StoreText::Count(coins));
    if (c.sold > 0) {
        // Stored with the sale (other customers' orders are in it too).
        const FarmData stored = StoredData();
        EXPECT_EQ(stored.coin, coins);
        EXPECT_EQ(stored.foods[3].amount, c.stock - c.sold);
        EXPECT_EQ(sounds.Count("game12@Loa2"), 1); // the coin
        EXPECT_EQ(sounds.Count("game13@Loa2"), 1); // the goods
    } else {
        EXPECT_EQ(Stored(), before); // nothing sold, nothing saved
        EXPECT_EQ(sounds.Count("game14@Loa2"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(StockAndWish, ShopOrders,
                         ::testing::Values(OrderCase{5, 3, 3, "win"},  // all of it: happy
                                           OrderCase{2, 3, 2, "lose"}, // part of it: pays for two, not pleased
                                           OrderCase{0, 2, 0, "lose"}, // sold out: no order, pays nothing, sad
                                           OrderCase{1, 1, 1, "win"}));

TEST_F(ShopSelling, AHappyCustomerCelebratesThenLeavesAndIsGone) {
    ShopParts p = Build();
    Guest* g = FirstCustomer(p, 5, 2);
    ASSERT_NE(g, nullptr);
    engine::Handle<Guest> guest(g);
    Tap(*g);
    const double tapped = Now();
    EXPECT_FALSE(g->colliderActived->Enabled());
    ASSERT_TRUE(RunUntil([&] { return Mood(*guest) == "success"; }, 5));
    EXPECT_NEAR(Now() - tapped, 2.1, 0.1); // coin, 0.1 s, goods, 2 s, then the sale
    EXPECT_EQ(sounds.Count("yay@Customer"), 1);
    ASSERT_TRUE(RunUntil([&] { return guest->Leaving(); }, 10));
    // success twice over (0.8 s), then idle for 2 s
    EXPECT_NEAR(Now() - tapped, 2.1 + 1.6 + 2, 0.1);
    const double left = Now();
    auto placeOf = [&] {
        for (auto& s : p.shop->guestStack)
            if (s.guest == guest.Get()) return true;
        return false;
    };
    EXPECT_TRUE(placeOf());
    ASSERT_TRUE(RunUntil([&] { return !placeOf(); }, 3));
    EXPECT_NEAR(Now() - left, 1.2, 0.05);
    ASSERT_TRUE(RunUntil([&] { return !guest; }, 12));
    EXPECT_NEAR(Now() - left, 10, 0.05);
}

TEST_F(ShopSelling, WithoutAFreeSlotTheOrderGoesToTheMiddle) {
    ShopOptions o;
    o.slots = 0;
    ShopParts p = Build(o);
    Guest* g = FirstCustomer(p, 5, 2);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetItemBuy(), nullptr);
    EXPECT_EQ(g->GetItemBuy()->GetObject().Position(), Vec3(0, 0, 0));
    engine::Handle<Guest> guest(g);
    Tap(*g);
    ASSERT_TRUE(RunUntil([&] { return guest && guest->Leaving(); }, 10));
    EXPECT_EQ(p.shop->farmData.coin, 108);
}

TEST_F(ShopSelling, NoOrderOfNothingIsShownEvenWithoutASlot) {
    ShopOptions o;
    o.slots = 0;
    ShopParts p = Build(o);
    Guest* g = FirstCustomer(p, 0, 3);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetItemBuy(), nullptr);
    for (ItemBuy* order : world.FindObjectsOfType<ItemBuy>(true)) EXPECT_GT(order->Sll(), 0); // others' orders
}

// An order shows the shelves' picture of its food, in the bubble's and the
// plate's own icon size: a bigger picture would spill over the bubble and
// the customer.
TEST_F(ShopSelling, AnOrderShowsItsFoodAtTheBubblesAndThePlatesSize) {
    ShopParts p = Build();
    ASSERT_TRUE(OpenAndUnload(p));
    ASSERT_TRUE(RunUntil([&] { return !Queued(p).empty(); }, 5));
    engine::Handle<Guest> g(Queued(p)[0]);
    ASSERT_TRUE(WaitTappable(*g));
    ASSERT_NE(g->GetItemBuy(), nullptr);
    const engine::Sprite bubble = SpriteAccess::Get(g->textBox->_icon.Get());
    const engine::Sprite plate = SpriteAccess::Get(g->GetItemBuy()->foodIcon.Get());
    EXPECT_FALSE(bubble.glyph.empty());
    EXPECT_EQ(plate.glyph, bubble.glyph);
    EXPECT_EQ(bubble.size, Vec2(kOrderIconSize, kOrderIconSize));
    EXPECT_EQ(plate.size, Vec2(kOrderIconSize, kOrderIconSize));
}

TEST_F(ShopSelling, CoinsStopAtTheLimit) {
    ShopParts p = Build();
    Guest* g = FirstCustomer(p, 5, 3);
    ASSERT_NE(g, nullptr);
    p.shop->farmData.coin = StoreData::kMaxCoins - 1;
    engine::Handle<Guest> guest(g);
    Tap(*g);
    ASSERT_TRUE(RunUntil([&] { return guest && guest->Leaving(); }, 10));
    EXPECT_EQ(p.shop->farmData.coin, StoreData::kMaxCoins);
}

TEST_F(ShopSelling, OrdersTakeTheFirstFreeSlot) {
    ShopOptions o;
    o.slots = 2;
    ShopParts p = Build(o);
    ASSERT_TRUE(OpenAndUnload(p));
    ASSERT_TRUE(RunUntil([&] { return Queued(p).size() == 3; }, 10));
    std::vector<engine::Handle<Guest>> guests;
    for (Guest* g : Queued(p)) {
        g->Init(0, 1);
        guests.emplace_back(g);
    }
    ASSERT_TRUE(RunUntil([&] { return std::all_of(guests.begin(), guests.end(), [](auto& g) { return g && Tappable(*g); }); }, 10));
    EXPECT_EQ(guests[0]->GetItemBuy()->GetObject().Position(), p.shop->slots[0].vitri->Position());
    EXPECT_EQ(guests[1]->GetItemBuy()->GetObject().Position(), p.shop->slots[1].vitri->Position());
    EXPECT_EQ(guests[2]->GetItemBuy()->GetObject().Position(), Vec3(0, 0, 0));
    // A sale frees its slot.
    Tap(*guests[0]);
    Run(0.2f);
    EXPECT_FALSE(p.shop->slots[0].item);
    EXPECT_TRUE(p.shop->slots[1].item);
}

// ---- the queue ---------------------------------------------------------------------------

using ShopQueue = ShopTest;

TEST_F(ShopQueue, CustomersArriveOncePerSecondUpToTen) {
    ShopParts p = Build();
    Run(0.95f);
    EXPECT_TRUE(p.shop->freeGuests.empty());
    Run(0.1f);
    EXPECT_EQ(p.shop->freeGuests.size(), 1u);
    Run(3);
    EXPECT_EQ(p.shop->freeGuests.size(), 4u);
    Run(20);
    EXPECT_EQ(p.shop->freeGuests.size(), 10u);
    EXPECT_TRUE(Queued(p).empty()); // nobody is called before the cart is tapped
}

TEST_F(ShopQueue, OnlyTheFirstTwoCustomersShowTheHint) {
    ShopParts p = Build();
    ASSERT_TRUE(OpenAndUnload(p));
    ASSERT_TRUE(RunUntil([&] { return Queued(p).size() == 3; }, 10));
    const std::vector<Guest*> queued = Queued(p);
    std::vector<engine::Handle<Guest>> guests(queued.begin(), queued.end());
    bool hintedEarly = false; // a hint on a customer who cannot be tapped yet
    ASSERT_TRUE(RunUntil([&] {
        for (auto& g : guests) hintedEarly = hintedEarly || (g && g->handEffect->ActiveSelf() && !Tappable(*g));
        return std::all_of(guests.begin(), guests.end(), [](auto& g) { return g && Tappable(*g); });
    }, 10));
    EXPECT_FALSE(hintedEarly);
    EXPECT_TRUE(guests[0]->handEffect->ActiveSelf());
    EXPECT_TRUE(guests[1]->handEffect->ActiveSelf());
    EXPECT_FALSE(guests[2]->handEffect->ActiveSelf());
    EXPECT_EQ(Guest::NumberShowHand, 2);
    Tap(*guests[0]);
    EXPECT_FALSE(guests[0]->handEffect->ActiveSelf()); // a tap puts the hint away
}

// The hand of the first two customers is the shop's welcome; what to touch
// next is every customer who waits to pay, the fourth and later too.
TEST_F(ShopQueue, EveryWaitingCustomerIsMarkedToTap) {
    ShopParts p = Build();
    ASSERT_TRUE(OpenAndUnload(p));
    auto marked = [&](Guest& g) {
        for (const toolkit::ReadyTouch& t : toolkit::NextTouch::Ready(world))
            if (t.item == &g.GetObject()) return true;
        return false;
    };
    auto waiting = [&]() -> Guest* {
        for (Guest* q : Queued(p))
            if (!q->Paying() && !q->Leaving()) return q;
        return nullptr;
    };
    int served = 0;
    while (served < 5) {
        ASSERT_TRUE(RunUntil([&] { return waiting() != nullptr; }, 15));
        engine::Handle<Guest> g(waiting());
        ASSERT_TRUE(WaitTappable(*g)) << "customer " << served + 1;
        EXPECT_TRUE(marked(*g)) << "customer " << served + 1;
        Tap(*g);
        EXPECT_FALSE(marked(*g)) << "paying, it is touched no more";
        ++served;
        ASSERT_TRUE(RunUntil([&] { return !g || g->Leaving(); }, 15));
    }
}

TEST_F(ShopQueue, TheHintCountLivesAcrossVisitsOfTheShop) {
    Guest::NumberShowHand = 2; // two customers showed it on an earlier visit in this run
    ShopParts p = Build();
    ASSERT_TRUE(OpenAndUnload(p));
    ASSERT_TRUE(RunUntil([&] { return !Queued(p).empty(); }, 5));
    engine::Handle<Guest> g(Queued(p)[0]);
    ASSERT_TRUE(WaitTappable(*g));
    EXPECT_FALSE(g->handEffect->ActiveSelf());
}

TEST_F(ShopQueue, ACustomerMadeHiddenStillWalksWithItsSkeleton) {
    // Customers authored hidden: their skeleton arrives only once shown.
    ShopOptions o;
    o.guestActive = false;
    ShopParts p = Build(o);
    ASSERT_TRUE(OpenAndUnload(p));
    ASSERT_TRUE(RunUntil([&] { return !Queued(p).empty(); }, 5));
    engine::Handle<Guest> g(Queued(p)[0]);
    Frames(2);
    EXPECT_EQ(Mood(*g), "walk");
    const Vec3 target = p.shop->guestStack[0].position->Position();
    EXPECT_NE(g->GetObject().Position(), target);
    ASSERT_TRUE(RunUntil([&] { return Mood(*g) == "idle"; }, 3));
    EXPECT_EQ(g->GetObject().Position(), target);
    ASSERT_NE(g->textBox, nullptr);
    EXPECT_TRUE(g->textBox->GetObject().ActiveSelf());
}

TEST_F(ShopQueue, ALeftCustomersPlaceTakesTheNextOne) {
    ShopOptions o;
    o.places = 1;
    ShopParts p = Build(o);
    ASSERT_TRUE(OpenAndUnload(p));
    ASSERT_TRUE(RunUntil([&] { return Queued(p).size() == 1; }, 5));
    engine::Handle<Guest> first(Queued(p)[0]);
    ASSERT_TRUE(WaitTappable(*first));
    Tap(*first);
    ASSERT_TRUE(RunUntil([&] { return !Queued(p).empty() && Queued(p)[0] != first.Get(); }, 15));
    EXPECT_TRUE(first); // still walking off
}

// ---- stored shop across visits ----------------------------------------------------------------

using ShopStorage = ShopTest;

TEST_F(ShopStorage, ABrokenStoredDocumentOpensTheDefaultShop) {
    engine::Prefs().SetString(StoreData::kKey, R"({"coin":5,"foods":[{"id":0,"amount":-4}]})");
    ShopParts p = Build();
    Run(2.5f);
    ASSERT_TRUE(p.shop->loaded);
    EXPECT_EQ(p.shop->farmData, StoreData::Fresh());
    EXPECT_TRUE(logs.Contains("replaced by the default"));
    EXPECT_EQ(StoreText::Get(p.coinText), "x100");
    EXPECT_EQ(Stored(), StoreManager::PrintData());
}

TEST_F(ShopStorage, AShortStoredDocumentNoLongerCrashesTheShop) {
    engine::Prefs().SetString(StoreData::kKey, R"({"coin":77})");
    ShopOptions o;
    o.shelves = 12;
    o.harvest = {{0, 1}};
    ShopParts p = Build(o);
    ASSERT_TRUE(OpenAndUnload(p));
    EXPECT_EQ(p.shop->farmData.coin, 77);
    EXPECT_EQ(p.shop->farmData.foods.size(), 12u);
    EXPECT_EQ(p.shop->farmData.foods[0].amount, 6);
    EXPECT_EQ(StoreText::Get(p.shelves[11]->Label()), "x5");
}

} // namespace
} // namespace farm2test
