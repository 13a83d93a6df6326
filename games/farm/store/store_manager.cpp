/*
 * Runs the farm shop from opening to sale. OnStart launches three routines side by side: one
 * supplies customers, one loads the stored document, one plays the opening scene. They meet
 * through flags: loaded lets the harvest be added to the stock, addToSotre records that the cart
 * was tapped, and call lets OnUpdate send waiting customers to the queue. foodAdd holds the
 * harvest until SwarmFoodIE adds it to farmData, which orders and sales then change. Shelves,
 * foods, icons and prices are all looked up by the same produce index.
 */
#include "games/farm/store/store_manager.h"

#include <algorithm>

#include "games/farm/farm_manager.h"
#include "games/farm/food_codec.h"
#include "games/farm/main_controller.h"
#include "games/farm/store/gio_hang.h"
#include "games/farm/store/guest.h"
#include "games/farm/store/item_buy.h"
#include "games/farm/store/store_codecs.h"
#include "games/farm/store/store_item.h"
#include "games/farm/store/store_text.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/ui_button.h"

namespace com::wrenlet::mirel::farm {

engine::Handle<StoreManager> StoreManager::m_Instance;

namespace {
// Local to the cart: the pieces of a harvest all start at this one point above its origin.
const engine::Vec3 kPieceInCart{0, 0.7f, 0};
} // namespace

ENGINE_DEFINE_COMPONENT(StoreManager)
void StoreManager::Describe(engine::TypeBuilder<StoreManager>& t) {
    t.Field("gioHang", &StoreManager::gioHang)
        .Field("itemMove", &StoreManager::itemMove)
        .Field("storeItems", &StoreManager::storeItems)
        .Field("mainController", &StoreManager::mainController)
        .Field("coinText", &StoreManager::coinText)
        .Field("replay", &StoreManager::replay)
        .Field("home", &StoreManager::home)
        .Field("guestPB", &StoreManager::guestPB)
        .Field("itemBuyPB", &StoreManager::itemBuyPB)
        .Field("coinFx", &StoreManager::coinFx)
        .Field("coinTarget", &StoreManager::coinTarget)
        .Field("guestParent", &StoreManager::guestParent)
        .Field("leftList", &StoreManager::leftList)
        .Field("iconItems", &StoreManager::iconItems)
        .Field("slots", &StoreManager::slots)
        .Field("guestStack", &StoreManager::guestStack)
        .Field("defaltDataString", &StoreManager::defaltDataString)
        .Field("agricultural", &StoreManager::agricultural)
        .Operation("PrintData", [](StoreManager&) { engine::Log(StoreManager::PrintData()); });
}

// ---- lifecycle ------------------------------------------------------------------

void StoreManager::OnCreate() {
    // Of two shops the later one takes over, with a warning; the older one keeps running but is no
    // longer found through Instance().
    if (m_Instance && m_Instance.Get() != this)
        engine::LogWarning("StoreManager: a second shop in the scene; the newer one is used");
    m_Instance = this;
}

void StoreManager::OnDestroy() {
    // Cleared only by the shop that holds it, so an older shop going away does not unset a newer
    // one.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void StoreManager::OnStart() {
    // A second run would start the three routines again and double the supply of customers.
    if (started) return;
    started = true;
    m_Instance = this;
    // Leaving the shop belongs to the app's navigation; the buttons do nothing here.
    if (replay) replay->OnClick.Add([] {});
    if (home) home->OnClick.Add([] {});
    // Customers are made from the first second on, long before the cart is tapped; they gather in
    // freeGuests until call is set.
    StartRoutine(SwarmGuestIE());
    StartRoutine(Load());
    StartRoutine(StartGame());
}

void StoreManager::OnUpdate() {
    // Asked again at each update, so a place given back by FreeGuest is filled as soon as somebody
    // is waiting.
    if (call) CallGuests();
    ReadDeveloperKeys();
}

void StoreManager::ReadDeveloperKeys() {
#ifndef NDEBUG
    // Debug builds only: a keyboard on a tablet must not change the shop.
    if (engine::Input().KeyDown("E")) {
        // Switching on here skips the wait for the cart; StartGame still sets call to true later,
        // whatever the key chose.
        call = !call;
        engine::Log(std::string("StoreManager: developer key E, calling customers ") + (call ? "on" : "off"));
    }
    if (engine::Input().KeyDown("P")) engine::Log(PrintData());
#endif
}

// ---- opening ----------------------------------------------------------------------

engine::Routine StoreManager::Load() {
    // Show must come before LoadStoreData: it fills foodAdd, and FoodsNeeded counts its entries to
    // size the document.
    co_await engine::Wait(0.2f);
    Show();
    co_await engine::Wait(2);
    LoadStoreData();
    FillData();
}

void StoreManager::Show() {
    if (FarmManager* farm = FarmManager::Instance()) {
        // A copy, so the clamping leaves the farm's own list as it was. Without a farm foodAdd
        // keeps what it had, which is nothing at first.
        foodAdd = farm->HarvestList();
        for (Food& f : foodAdd) f.amount = std::clamp(f.amount, 0, StoreData::kMaxAmount);
    }
    GetObject().SetActive(true);
}

engine::Routine StoreManager::StartGame() {
    // The shop's own guide, else the farm's (it stands outside the farm).
    engine::Handle<MainController> guide = mainController;
    if (!guide)
        if (FarmManager* farm = FarmManager::Instance()) guide = farm->mainController;
    co_await engine::Wait(1);
    // The handle is tested again after each wait, since the guide may be gone by then.
    if (guide) guide->Show();
    co_await engine::Wait(1);
    if (guide) guide->PlayTalk();
    co_await engine::Wait(5);
    // The cart is filled before gioHang->Show(), so it already carries its pieces when it appears.
    SwarmFood();
    co_await engine::Wait(2);
    auto unload = engine::WeakCall(this, [](StoreManager& self) {
        // The handler stays on the cart after the first tap; this test makes later taps do
        // nothing.
        if (self.addToSotre) return;
        self.addToSotre = true;
        self.StartRoutine(self.SwarmFoodIE());
    });
    if (gioHang) {
        gioHang->OnClick.Add(unload);
        gioHang->Show();
    } else {
        engine::LogWarning("StoreManager: no cart; the harvest goes straight to the shelves");
        unload();
    }
    // Passes at once when there is no cart, because unload() has already run. The 5 s that follow
    // leave time for the unloading, which takes 0.1 s per harvest entry: about 1 s for ten.
    co_await engine::Until([this] { return addToSotre; });
    co_await engine::Wait(5);
    call = true;
}

// ---- the document -------------------------------------------------------------------

int StoreManager::FoodsNeeded() const {
    // The largest of the three wins: with ten kinds, 8 shelves and 12 harvest entries the document
    // needs 12 foods.
    return std::max({int(StoreData::kProduceKinds), int(storeItems.size()), int(foodAdd.size())});
}

void StoreManager::LoadStoreData() {
    farmData = StoreData::Load(engine::Prefs(), defaltDataString, FoodsNeeded());
    // Set only once farmData is filled: it releases the wait in SwarmFoodIE and opens SaveData and
    // GetFoodByIndex.
    loaded = true;
    engine::Log("StoreData: the shop opens with " + StoreData::Write(farmData));
}

void StoreManager::SaveData() {
    // Before loading, farmData is still empty, and writing it would replace the player's stored
    // shop.
    if (!loaded) return;
    const std::string text = StoreData::Write(farmData);
    engine::PrefsStore& prefs = engine::Prefs();
    // A store that is not persistent is expected to keep nothing on disk, so a failed write is
    // reported only for a persistent one.
    if (!prefs.SetString(StoreData::kKey, text) && prefs.IsPersistent())
        engine::LogWarning("StoreData: not stored on disk; kept for this run");
    engine::Log("StoreData: saved " + text);
}

// Writes a fresh document, not farmData; the live one appears in the log lines of LoadStoreData
// and SaveData.
std::string StoreManager::PrintData() { return StoreData::Write(StoreData::Fresh()); }

void StoreManager::ShowCoins() { StoreText::Set(coinText.Get(), StoreText::Count(farmData.coin)); }

// First display after loading, through each shelf's Init; later refreshes go through ChangleData
// and SetData. Shelves without an entry in the document are skipped.
void StoreManager::FillData() {
    ShowCoins();
    for (size_t i = 0; i < storeItems.size(); ++i)
        if (storeItems[i] && i < farmData.foods.size()) storeItems[i]->Init(farmData.foods[i]);
}

void StoreManager::ChangleData() {
    ShowCoins();
    for (size_t i = 0; i < storeItems.size(); ++i)
        if (storeItems[i] && i < farmData.foods.size()) storeItems[i]->SetData(farmData.foods[i]);
}

// Books a sale: only the coins change here, because CreateItemBuy already took the pieces out of
// stock. The save then writes the new coins and that lowered stock together.
void StoreManager::UpdateData(int index, int sold) {
    farmData.coin = StoreData::AddCoins(farmData.coin, sold, PriceOf(index));
    engine::Log("Coin " + std::to_string(farmData.coin));
    ShowCoins();
    SaveData();
}

// Null before loading and for an index out of range. The pointer leads into farmData.foods, so
// changes through it are changes to the stock; do not keep it across LoadStoreData, which replaces
// farmData.
Food* StoreManager::GetFoodByIndex(int indexSeed) {
    if (!loaded || indexSeed < 0 || size_t(indexSeed) >= farmData.foods.size()) return nullptr;
    return &farmData.foods[indexSeed];
}

SpriteRef StoreManager::GetIconFarmItem(int indexSeed) const {
    if (indexSeed < 0 || size_t(indexSeed) >= iconItems.size()) {
        engine::LogWarning("StoreManager: no produce icon " + std::to_string(indexSeed));
        return {};
    }
    return iconItems[indexSeed];
}

int StoreManager::PriceOf(int indexSeed) const {
    if (indexSeed < 0 || size_t(indexSeed) >= agricultural.size()) {
        engine::LogWarning("StoreManager: no price for produce " + std::to_string(indexSeed) + "; sold for nothing");
        return 0;
    }
    // A negative price in the scene data counts as 0.
    return std::max(0, agricultural[indexSeed].price);
}

// ---- the cart ---------------------------------------------------------------------------

void StoreManager::SwarmFood() {
    engine::Object* cart = gioHang ? &gioHang->GetObject() : nullptr;
    for (size_t i = 0; i < foodAdd.size(); ++i) {
        const int amount = foodAdd[i].amount;
        if (amount <= 0) continue;
        StoreItem* shelf = i < storeItems.size() ? storeItems[i].Get() : nullptr;
        if (!shelf || !itemMove || !cart) {
            // Only the flying pieces are lost: SwarmFoodIE works from foodAdd and still adds the
            // full amount.
            engine::LogWarning("StoreManager: produce " + std::to_string(i) + " has no shelf, cart or piece; it is stocked without flying");
            continue;
        }
        // A harvest of 75 makes 60 pieces here, while all 75 reach the stock.
        const int pieces = std::min(amount, int(kMaxPiecesPerShelf));
        for (int n = 0; n < pieces; ++n) {
            engine::Object* piece = GetWorld()->Instantiate(*itemMove, cart);
            piece->SetActive(true);
            piece->SetLocalPosition(kPieceInCart);
            SpriteAccess::Set(piece, GetIconFarmItem(int(i)));
            // The shelf gets its pieces now; SwarmFoodIE calls AddEFfect on the same shelf after
            // the tap.
            shelf->AddList.push_back(piece);
        }
    }
}

engine::Routine StoreManager::SwarmFoodIE() {
    // A second start would add the whole harvest to the stock again.
    if (unloading) co_return;
    unloading = true;
    // Stock added before loading would be lost, since LoadStoreData replaces farmData.
    co_await engine::Until([this] { return loaded; });
    for (size_t i = 0; i < foodAdd.size(); ++i) {
        if (i < farmData.foods.size()) {
            farmData.foods[i].amount = StoreData::AddAmount(farmData.foods[i].amount, foodAdd[i].amount);
            if (i < storeItems.size() && storeItems[i]) {
                // The shelf is given its new amount first, then the effect is started.
                storeItems[i]->SetData(farmData.foods[i]);
                storeItems[i]->AddEFfect();
            }
        }
        co_await engine::Wait(0.1f);
    }
    // One write for the whole harvest, after the last shelf.
    SaveData();
}

// ---- customers -----------------------------------------------------------------------------

engine::Routine StoreManager::SwarmGuestIE() {
    for (;;) {
        co_await engine::Wait(kSupplySeconds);
        SwarmGuestLoop();
    }
}

void StoreManager::SwarmGuestLoop() {
    // Customers that no longer exist must not count towards kMaxWaiting, or they would block the
    // supply.
    std::erase_if(freeGuests, [](const engine::Handle<Guest>& g) { return !g; });
    if (int(freeGuests.size()) >= kMaxWaiting || guestPB.empty()) return;
    // The upper bound is exclusive: three templates give index 0, 1 or 2.
    const engine::TemplateRef& tpl = guestPB[engine::Rng().Range(0, int(guestPB.size()))];
    if (!tpl) return;
    engine::Vec3 at;
    if (kSpawnPlace < int(leftList.size()) && leftList[kSpawnPlace]) at = leftList[kSpawnPlace]->Position();
    engine::Object* copy = GetWorld()->Instantiate(*tpl, at, guestParent.Get());
    Guest* guest = copy->GetComponent<Guest>();
    if (!guest) {
        engine::LogWarning("StoreManager: customer template " + tpl->Name() + " has no Guest; dropped");
        // Without a Guest nothing could ever send this copy to a place, so it is not left standing
        // in the scene.
        GetWorld()->Destroy(copy);
        return;
    }
    freeGuests.push_back(guest);
}

// Gives each empty queue place the customer who has waited longest. With two empty places and one
// customer waiting, the first place in the list is filled and the other stays empty for a later
// update.
void StoreManager::CallGuests() {
    for (Stack& place : guestStack) {
        if (place.guest) continue;
        // Done right before taking the front entry, so that the pointer used below is not null.
        std::erase_if(freeGuests, [](const engine::Handle<Guest>& g) { return !g; });
        if (freeGuests.empty()) return;
        Guest* guest = freeGuests.front().Get();
        freeGuests.erase(freeGuests.begin());
        // Taken before the walk starts, so the next update does not send a second customer to the
        // same place.
        place.guest = guest;
        guest->GetObject().SetActive(true);
        // A place without a position keeps the customer where it stands.
        guest->MoveTo(place.position ? place.position->Position() : guest->GetObject().Position());
    }
}

void StoreManager::FreeGuest(Guest* guest) {
    for (Stack& place : guestStack)
        if (place.guest.Get() == guest) place.guest = nullptr;
}

// Only finds a slot and does not reserve it; it counts as taken once its item is set. The pointer
// leads into slots.
Slot* StoreManager::GetFreeSlot() {
    for (Slot& slot : slots)
        if (!slot.item) return &slot;
    return nullptr;
}

void StoreManager::FreeSlot(ItemBuy* itemBuy) {
    for (Slot& slot : slots)
        if (slot.item.Get() == itemBuy) slot.item = nullptr;
}

// Turns a customer's wish into an order: limits it to the stock, sets the order out, takes the
// pieces off the shelf and hands the order to the customer. The early returns come before any
// change to stock or slots.
void StoreManager::CreateItemBuy(Guest& guest) {
    engine::Log("ActivedBuy " + guest.GetObject().Name());
    Food* food = GetFoodByIndex(guest.IndexSeed());
    // A wish for 5 with 3 in stock becomes an order of 3; an unknown produce or a document not yet
    // loaded gives 0.
    const int n = food ? std::clamp(std::min(food->amount, guest.Sll()), 0, StoreData::kMaxAmount) : 0;
    Slot* slot = GetFreeSlot();
    engine::Log("slot " + std::to_string(n));
    // Nothing to sell: no order is set out (never an "x0"); the customer
    // leaves sad when tapped.
    if (n <= 0) return;
    if (!itemBuyPB) {
        engine::LogWarning("StoreManager: no order template; the customer gets nothing");
        return;
    }
    // No free slot: the order is set out in the middle of the shop.
    const engine::Vec3 at = slot && slot->vitri ? slot->vitri->Position() : engine::Vec3{};
    engine::Object* copy = GetWorld()->Instantiate(*itemBuyPB, at);
    ItemBuy* order = copy->GetComponent<ItemBuy>();
    if (!order) {
        engine::LogWarning("StoreManager: order template " + itemBuyPB->Name() + " has no ItemBuy; the customer gets nothing");
        GetWorld()->Destroy(copy);
        return;
    }
    // Taken when the order is set out, not when it is paid, so the next customer cannot be
    // promised the same pieces: 10 in stock and an order of 3 leave 7.
    food->amount -= n;
    ChangleData();
    if (slot) slot->item = order;
    order->Init(n, GetIconFarmItem(guest.IndexSeed()));
    // Last, so the customer receives an order that already has its amount and picture.
    guest.SetItemBuy(order);
}

} // namespace com::wrenlet::mirel::farm
