/*
 * Moves an item with the finger and flies it home on release. OnStart stores the home place and
 * sorting order that the later steps return to; isMove marks the hold, and flight the way back,
 * during which the area is off. OnPointerUp and OnDisable both end a hold, while ReActive resets
 * the item from a rest or a flight.
 */
#include "toolkit/drag/spring_back_item.h"

#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/input/pointer_event.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/core/weak_call.h"

ENGINE_DEFINE_COMPONENT(SpringBackItem)

void SpringBackItem::Describe(engine::TypeBuilder<SpringBackItem>& t) {
    t.Field("rendererImage", &SpringBackItem::rendererImage)
        .Operation("ReActive", [](SpringBackItem& i) { i.ReActive(); });
}

void SpringBackItem::OnStart() {
    if (!rendererImage) rendererImage = GetObject().GetComponent<engine::SpriteRenderer>();
    startPos = GetObject().LocalPosition();
    if (engine::SpriteRenderer* sprite = rendererImage.Get()) starOder = sprite->SortingOrder();
}

void SpringBackItem::OnPointerDown(const engine::PointerEvent& e) {
    isMove = true;
    offset = GetObject().Position() - e.world;
    // Based on the stored order, not the current one, so repeated presses do not add up: 5 gives 8
    // each time.
    SetSortingOrder(starOder + kLift);
    Picked();
}

void SpringBackItem::OnPointerDrag(const engine::PointerEvent& e) {
    if (!isMove) return;
    GetObject().SetPosition({e.world.x + offset.x, e.world.y + offset.y, kDragDepth});
}

void SpringBackItem::OnPointerUp(const engine::PointerEvent&) {
    if (isMove) {
        isMove = false;
        engine::Object* o = &GetObject();
        SetAreaEnabled(false);
        engine::Tween::Rewind(o);
        flight = engine::Tween::LocalMove(o, startPos, kBackSeconds).OnComplete(engine::WeakCall(this, [](SpringBackItem& item) {
            item.SetAreaEnabled(true);
            item.SetSortingOrder(item.starOder);
        }));
    }
    // Outside the check above, so it runs on each release call, even if the hold had already
    // ended.
    LetGo(true);
}

void SpringBackItem::OnDisable() {
    if (!isMove) return;
    isMove = false;
    SetSortingOrder(starOder);
    LetGo(false);
}

void SpringBackItem::ReActive() {
    engine::Object* o = &GetObject();
    // A flight home still under way ends there now, and gives the area back.
    flight.Complete();
    // Needed even with no flight, for an item that was hidden while held and left where it was.
    o->SetLocalPosition(startPos);
    SetSortingOrder(starOder);
    Rested();
}

void SpringBackItem::SetSortingOrder(int order) {
    if (engine::SpriteRenderer* sprite = rendererImage.Get()) sprite->SetSortingOrder(order);
}

void SpringBackItem::SetAreaEnabled(bool on) {
    if (auto* area = GetObject().GetComponent<engine::ContactArea>()) area->SetEnabled(on);
}
