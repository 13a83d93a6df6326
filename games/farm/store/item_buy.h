#pragma once
// ItemBuy: an order set out on the counter: the produce icon and "x" with
// the quantity. It pops up (scale 0 to 1, OutBounce, 0.5 s) when made.
#include "games/farm/sprite_access.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class ItemBuy : public engine::Component {
    ENGINE_COMPONENT(ItemBuy, engine::Component)
public:
    static constexpr float kPopSeconds = 0.5f;

    engine::Handle<engine::Object> foodIcon; // shows the produce
    engine::Handle<engine::Object> sllText;  // "x3"
    int _sll = 0;
    SpriteRef _sprite;

    int Sll() const { return _sll; }
    void Init(int sll, const SpriteRef& sprite);
    void Show();
};

} // namespace com::wrenlet::mirel::farm
