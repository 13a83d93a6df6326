/*
 * Reads and writes the order through the same choice, skeleton first and sprite otherwise, so a
 * value from Get can be raised and passed back to Set. A null object reads as 0 and ignores
 * writes.
 */
#include "games/farm/pests/pest_draw_order.h"

#include "games/farm/sprite_access.h"
#include "platform/anim/skeleton.h"

namespace com::wrenlet::mirel::farm {

int PestDrawOrder::Get(const engine::Object* obj) {
    if (!obj) return 0;
    if (auto* s = obj->GetComponentInChildren<engine::Skeleton>(true)) return s->SortingOrder();
    return SpriteAccess::SortingOrder(obj);
}

void PestDrawOrder::Set(engine::Object* obj, int order) {
    if (!obj) return;
    if (auto* s = obj->GetComponentInChildren<engine::Skeleton>(true)) s->SetSortingOrder(order);
    else SpriteAccess::SetSortingOrder(obj, order);
}

} // namespace com::wrenlet::mirel::farm
