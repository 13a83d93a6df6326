/*
 * Fills an order plate with a picture and a count, then lets it pop up. Init sets both before it
 * calls Show, so the plate already carries the new order as it grows.
 */
#include "games/farm/store/item_buy.h"

#include "games/farm/store/store_text.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_codec.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(ItemBuy)
void ItemBuy::Describe(engine::TypeBuilder<ItemBuy>& t) {
    t.Field("foodIcon", &ItemBuy::foodIcon).Field("sllText", &ItemBuy::sllText);
}

void ItemBuy::Init(int sll, const SpriteRef& sprite) {
    _sll = sll;
    _sprite = sprite;
    SpriteAccess::SetInOwnBox(foodIcon.Get(), sprite); // the shelves' picture, at the plate's size
    StoreText::Set(sllText.Get(), StoreText::Count(sll));
    Show();
}

void ItemBuy::Show() {
    engine::Object& obj = GetObject();
    obj.SetActive(true);
    // A pop still running from an earlier call is stopped first, or two tweens would write the
    // same scale.
    engine::Tween::Kill(&obj);
    obj.SetLocalScale(0.0f);
    engine::Tween::Scale(&obj, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBounce);
}

} // namespace com::wrenlet::mirel::farm
