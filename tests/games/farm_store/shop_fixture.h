#pragma once
// A shop built in code: the shop root with ten shelves, the cart, counter
// slots, queue places, the order, coin and piece templates and one
// customer template (a stand-in skeleton with the five animations, a
// bubble, a tap area and a voice). A farm controller, hidden, holds the
// harvest the shop reads. The world steps in frames of 1/60 s; presses go
// through the input system; preferences live in memory.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/farm/farm_manager.h"
#include "games/farm/store/gio_hang.h"
#include "games/farm/store/guest.h"
#include "games/farm/store/item_buy.h"
#include "games/farm/store/open_store.h"
#include "games/farm/store/store_data.h"
#include "games/farm/store/store_item.h"
#include "games/farm/store/store_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "tests/games/farm_support/sound_log.h"

namespace farm2test {

using namespace com::wrenlet::mirel::farm;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The customers' bubble and the plates draw the food smaller than the shelves do.
inline constexpr float kOrderIconSize = 0.6f;

struct ShopOptions {
    int shelves = 10;
    int slots = 4;
    int places = 3;
    std::vector<Food> harvest; // the farm's harvest list
    bool withFarm = true;
    bool shopActive = true;    // false: hidden until the shop button opens it
    bool guestActive = true;   // false: customer copies are made hidden
    std::string defaultDocument = StoreData::Write(StoreData::Fresh());
};

struct ShopParts {
    StoreManager* shop = nullptr;
    GioHang* cart = nullptr;
    std::vector<StoreItem*> shelves;
    Object* coinText = nullptr;
    FarmManager* farm = nullptr;
    OpenStore* button = nullptr;
    engine::TemplateRef guestTemplate;
};

// Adds the shop (and, with options.withFarm, a hidden farm controller holding
// the harvest) to a world; with an existing farm, pass it as farm.
ShopParts AddShop(engine::World& world, const ShopOptions& options, FarmManager* farm = nullptr);

class ShopTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::World world;
    engine::LogCapture logs;
    SoundLog sounds{world};

    ShopTest();
    ~ShopTest() override;

    ShopParts Build(const ShopOptions& options = {});

    void Frames(int n);
    void Run(float seconds);
    bool RunUntil(const std::function<bool()>& cond, float timeout = 30);
    double Now() const { return world.Time().time; }
    void Tap(Vec2 at);
    void Tap(engine::Component& c) { Tap(c.GetObject().Position().XY()); }

    // Runs until the cart can be tapped, taps it, and runs until customers
    // are called (false when either never happens).
    bool OpenAndUnload(ShopParts& p);
    // The customers standing at queue places, in place order.
    std::vector<Guest*> Queued(ShopParts& p) const;
    // Runs until the customer's order is out and it can be tapped.
    bool WaitTappable(Guest& g, float timeout = 10);
    static bool Tappable(Guest& g);
    std::string Stored() const;
};

} // namespace farm2test
