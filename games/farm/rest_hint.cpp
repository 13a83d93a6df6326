/*
 * Keeps a hint hand's visibility equal to Usable(), tested at start and again on every update. The
 * test is polled, so the drag item and the sliding object need not know about the hint.
 */
#include "games/farm/rest_hint.h"

#include "games/farm/item_drag.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(RestHint)
void RestHint::Describe(engine::TypeBuilder<RestHint>& t) {
    t.Field("item", &RestHint::item).Field("settle", &RestHint::settle).Field("hand", &RestHint::hand);
}

void RestHint::OnStart() {
    if (!item) item = GetObject().GetComponent<ItemDrag>();
    OnUpdate();
}

// With neither an item nor a settle object the answer is false, so an unconfigured hint stays
// hidden.
bool RestHint::Usable() const {
    if (settle && engine::Tween::IsTweening(settle.Get())) return false;
    const ItemDrag* d = item.Get();
    if (!d) return bool(settle); // nothing to drag: only the stillness counts
    if (!d->IsActiveAndEnabled() || d->isDrag || d->isBack) return false;
    return d->box && d->box->IsLive();
}

void RestHint::OnUpdate() {
    // SetActive is called only when the state differs. The hand must not be this object, because
    // hiding it would also stop the updates that show it again.
    if (hand && hand.Get() != &GetObject() && hand->ActiveSelf() != Usable()) hand->SetActive(Usable());
}

void RestHint::OnDisable() {
    if (hand && hand.Get() != &GetObject()) hand->SetActive(false);
}

} // namespace com::wrenlet::mirel::farm
