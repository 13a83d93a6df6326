#pragma once
// StoreManager: the farm's shop. It opens after the farm: the guide talks,
// the cart rolls in with this game's harvest, a tap on the cart sends every
// piece onto its shelf, and from then on customers come to the counter one
// after another for as long as the scene lives. Coins and stock live in
// the preference "StoreData" (see store_data.h), written after the cart is
// unloaded and after every sale; taking an order lowers the stock in
// memory, and the next write stores it.
//
// Timeline from the first frame: the document is loaded at 2.2 s; the
// guide comes at 1 s and talks at 2 s; the cart is filled at 7 s and
// rolls in at 9 s; customers are called 5 s after the cart was tapped.
#include <string>
#include <vector>

#include "games/farm/food.h"
#include "games/farm/sprite_access.h"
#include "games/farm/store/store_data.h"
#include "games/farm/store/store_records.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class UiButton;
}

namespace com::wrenlet::mirel::farm {

class GioHang;
class Guest;
class ItemBuy;
class MainController;
class StoreItem;

class StoreManager : public engine::Component {
    ENGINE_COMPONENT(StoreManager, engine::Component)
public:
    static constexpr int kMaxWaiting = 10;
    static constexpr float kSupplySeconds = 1;
    static constexpr int kSpawnPlace = 2; // entry of leftList where customers appear
    static constexpr int kMaxPiecesPerShelf = 60; // more are stocked but not flown
    static engine::Handle<StoreManager> m_Instance;
    static StoreManager* Instance() { return m_Instance.Get(); }

    // ---- scene data
    engine::Handle<GioHang> gioHang;
    engine::TemplateRef itemMove;                  // one piece in the cart
    std::vector<engine::Handle<StoreItem>> storeItems; // shelves by produce index
    engine::Handle<MainController> mainController; // empty: the farm's guide
    engine::Handle<engine::Object> coinText;
    engine::Handle<engine::UiButton> replay, home;
    std::vector<engine::TemplateRef> guestPB;
    engine::TemplateRef itemBuyPB;
    engine::TemplateRef coinFx;
    engine::Handle<engine::Object> coinTarget;
    engine::Handle<engine::Object> guestParent;
    std::vector<engine::Handle<engine::Object>> leftList;
    std::vector<SpriteRef> iconItems;              // produce icon by index
    std::vector<Slot> slots;                       // counter slots
    std::vector<Stack> guestStack;                 // queue places
    std::string defaltDataString;                  // the default "StoreData" document
    std::vector<Agricultural> agricultural;        // price by produce index

    // ---- run time
    std::vector<Food> foodAdd; // this game's harvest
    FarmData farmData;
    bool loaded = false;
    std::vector<engine::Handle<Guest>> freeGuests;
    bool call = false;
    bool addToSotre = false;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Show();
    void Hiden() {}
    void LoadStoreData();
    void FillData();
    void ChangleData();
    void SaveData();
    void UpdateData(int index, int sold);
    void SwarmFood();
    // Places an order for the customer at a free counter slot; a customer
    // who can get nothing (sold out) gets no order.
    void CreateItemBuy(Guest& guest);
    Food* GetFoodByIndex(int indexSeed);
    Slot* GetFreeSlot();
    void FreeSlot(ItemBuy* itemBuy);
    void FreeGuest(Guest* guest);
    void SwarmGuestLoop();
    void CallGuests();
    SpriteRef GetIconFarmItem(int indexSeed) const;
    int PriceOf(int indexSeed) const;
    // How many foods the document must hold: ten, and one per shelf and
    // per harvested produce.
    int FoodsNeeded() const;
    // The document of a fresh shop, as the developer key P prints it.
    static std::string PrintData();

    engine::Routine Load();
    engine::Routine StartGame();
    engine::Routine SwarmFoodIE();
    engine::Routine SwarmGuestIE();

private:
    void ShowCoins();
    void ReadDeveloperKeys();
    bool started = false;
    bool unloading = false;
};

} // namespace com::wrenlet::mirel::farm
