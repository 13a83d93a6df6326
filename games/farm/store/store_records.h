#pragma once
// The shop's small records, filled by the scene: the counter slots where
// orders are set out, the queue places where customers stand, and the
// names (and lengths) of a customer's five animations.
#include <string>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace com::wrenlet::mirel::farm {

class ItemBuy;
class Guest;

// A counter slot: its place, and the order set out there (run time).
struct Slot {
    engine::Handle<ItemBuy> item;
    engine::Handle<engine::Object> vitri;
};

// A queue place: its place, and the customer standing there (run time).
struct Stack {
    engine::Handle<Guest> guest;
    engine::Handle<engine::Object> position;
};

// One animation of a customer: its name and its length in seconds (0
// unless the scene sets it).
struct GuestAnimaiton {
    std::string name;
    float time = 0;
};

struct GroupAmiation {
    GuestAnimaiton idle{"idle", 0};
    GuestAnimaiton lose{"lose", 0};
    GuestAnimaiton success{"success", 0};
    GuestAnimaiton walk{"walk", 0};
    GuestAnimaiton win{"win", 0};
};

} // namespace com::wrenlet::mirel::farm
