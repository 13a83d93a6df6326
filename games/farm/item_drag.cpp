/*
 * Moves an item with the finger and brings it home afterwards. PointerDown stores the grab offset,
 * OnUpdate applies it each frame while isDrag is set, and PointerUp tells the listeners and starts
 * the glide in MoveBack. DefaultActived ends the trip: it turns the contact area on again, clears
 * isBack and fires onEndDrag. The glides share the moveBack handle, so a new one first kills the
 * one before.
 */
#include "games/farm/item_drag.h"

#include "platform/input/input_system.h"
#include "games/farm/sprite_access.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"

ENGINE_ENUM_NAMES(com::wrenlet::mirel::farm::MouseUpType,
    {com::wrenlet::mirel::farm::MouseUpType::Back, "Back"},
    {com::wrenlet::mirel::farm::MouseUpType::Normal, "Normal"})

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(ItemDrag)
void ItemDrag::Describe(engine::TypeBuilder<ItemDrag>& t) {
    t.Field("mouseUpType", &ItemDrag::mouseUpType)
        .Field("backEase", &ItemDrag::backEase)
        .Field("box", &ItemDrag::box)
        .Field("onStartDrag", &ItemDrag::onStartDrag)
        .Field("onStopDrag", &ItemDrag::onStopDrag)
        .Field("onEndDrag", &ItemDrag::onEndDrag)
        .Operation("Deactived", [](ItemDrag& d) { d.Deactived(); })
        .Operation("StopDrag", [](ItemDrag& d) { d.StopDrag(); });
}

void ItemDrag::OnStart() { Record(); }

// Safe to run twice for the rest place: once recorded, by an earlier call or by ResetPosition, it
// is kept.
void ItemDrag::Record() {
    if (!box) box = GetObject().GetComponent<engine::ContactArea>();
    if (!recorded) startPositon = GetObject().Position(); // a rest place set before the first frame wins
    recorded = true;
    startOder = SpriteAccess::SortingOrder(&GetObject());
    dragOder = startOder + 10;
}

engine::Vec3 ItemDrag::GetMousePosition() const {
    engine::Vec3 p = engine::Input().PointerWorld();
    p.z = 0;
    return p;
}

void ItemDrag::PointerDown() {
    engine::LogDebug("Item Drag => " + GetObject().Name());
    if (!IsActiveAndEnabled()) return;
    // A press can come before the first frame; the rest place must then be stored before the drag
    // moves the item.
    if (!Started()) Record();
    isDrag = true;
    // Grabbed at (2.5, 1.2) while standing at (2, 1), the item keeps an offset of (0.5, 0.2); with
    // the finger at (4, 3) it is drawn at (3.5, 2.8) and does not jump to the fingertip.
    offset = GetMousePosition() - GetObject().Position();
    SpriteAccess::SetSortingOrder(&GetObject(), dragOder);
    GetObject().SetLocalScale(engine::Vec3::One());
    onStartDrag.Invoke();
}

void ItemDrag::OnUpdate() {
    if (isDrag) GetObject().SetPosition(GetMousePosition() - offset);
}

void ItemDrag::OnDisable() {
    // A drag item switched off (or hidden) in the middle of a drag lets go
    // of the finger, so it cannot jump to the pointer when it comes back.
    isDrag = false;
}

void ItemDrag::PointerUp() {
    // Only the release of a press this item took counts.
    if (!IsActiveAndEnabled() || !isDrag) return;
    // Listeners run before the way back starts, so a ResetPosition made in onStopDrag already sets
    // where the item glides to.
    onStopDrag.Invoke();
    switch (mouseUpType) {
    case MouseUpType::Normal: MoveBack(kNormalSeconds, true); break;
    case MouseUpType::Back: MoveBack(kBackSeconds, true); break;
    default: isDrag = false; break;
    }
}

void ItemDrag::MoveBack(float seconds, bool arriveAgain) {
    isDrag = false;
    isBack = true;
    if (box) box->SetEnabled(false);
    moveBack.Kill();
    moveBack = engine::Tween::Move(&GetObject(), startPositon, seconds).SetEase(backEase);
    // The weak call lets the item be destroyed during the glide without DefaultActived running on
    // a dead object.
    if (arriveAgain) moveBack.OnComplete(engine::WeakCall(this, &ItemDrag::DefaultActived));
}

// Sends the item home over 1 s whatever its mouseUpType, and finishes with the usual arrival.
void ItemDrag::Deactived() {
    moveBack.Kill();
    moveBack = engine::Tween::Move(&GetObject(), startPositon, 1)
                   .SetEase(backEase)
                   .OnComplete(engine::WeakCall(this, &ItemDrag::DefaultActived));
}

void ItemDrag::DefaultActived() {
    if (box) box->SetEnabled(true);
    isBack = false;
    onEndDrag.Invoke();
}

// Goes home without the arrival step: onEndDrag does not fire, and the contact area stays off and
// isBack set until DefaultActived runs, for instance through Deactived.
void ItemDrag::StopDrag() { MoveBack(kNormalSeconds, false); }

void ItemDrag::ResetPosition(engine::Vec3 p) {
    startPositon = p;
    recorded = true;
    GetObject().SetPosition(p);
}

} // namespace com::wrenlet::mirel::farm
