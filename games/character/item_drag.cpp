/*
 * Carries an item with the pointer and brings it home on release. PointerDown stores the grab
 * offset, OnUpdate applies it while isDrag is set, and PointerUp lets listeners act before it
 * decides between a flight home and a quiet reset. A flight made by FlyBack keeps the item unready
 * through isBack and the disabled box until DefaultActived undoes both. The one flight handle is
 * shared by all ways home, so each kills the old tween before starting its own.
 */
#include "games/character/item_drag.h"

#include "platform/anim/skeleton.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/input/input_system.h"
#include "platform/physics/contact_area.h"
#include "platform/render/world_drawable.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"

ENGINE_ENUM_NAMES(com::wrenlet::mirel::dance::MouseUpType,
    {com::wrenlet::mirel::dance::MouseUpType::Back, "Back"},
    {com::wrenlet::mirel::dance::MouseUpType::Normal, "Normal"})

namespace com::wrenlet::mirel::dance {

namespace {

// The drawable whose sorting order lifts the item: a skeleton sorts as one,
// otherwise the item's own sprite (or its first drawable child).
int SortingOrderOf(const engine::Object& o) {
    if (auto* s = o.GetComponent<engine::Skeleton>()) return s->SortingOrder();
    auto* d = o.GetComponentInChildren<engine::WorldDrawable>(true);
    return d ? d->SortingOrder() : 0;
}

// Has to pick the same drawable as SortingOrderOf, or an order read from one would be written to
// another.
void SetSortingOrderOf(engine::Object& o, int order) {
    if (auto* s = o.GetComponent<engine::Skeleton>()) return s->SetSortingOrder(order);
    if (auto* d = o.GetComponentInChildren<engine::WorldDrawable>(true)) d->SetSortingOrder(order);
}

} // namespace

ENGINE_DEFINE_COMPONENT(ItemDrag)
void ItemDrag::Describe(engine::TypeBuilder<ItemDrag>& t) {
    t.Field("mouseUpType", &ItemDrag::mouseUpType)
        .Field("backEase", &ItemDrag::backEase)
        .Field("box", &ItemDrag::box)
        .Field("onStartDrag", &ItemDrag::onStartDrag)
        .Field("onEndDrag", &ItemDrag::onEndDrag)
        .Field("onStopDrag", &ItemDrag::onStopDrag)
        .Operation("Deactived", [](ItemDrag& d) { d.Deactived(); })
        .Operation("StopDrag", [](ItemDrag& d) { d.StopDrag(); })
        .Operation("Enable", [](ItemDrag& d) { d.SetEnabled(true); })
        .Operation("Disable", [](ItemDrag& d) { d.SetEnabled(false); });
}

void ItemDrag::OnStart() { TakeFirstFrame(); }

// Runs once, at the start, the first press or ResetPosition, whichever comes first. A second run
// could record a carried item's position as its home and its raised order as its base; a base of 3
// gives a drag order of 13.
void ItemDrag::TakeFirstFrame() {
    if (startTaken) return;
    startTaken = true;
    if (!box) box = GetObject().GetComponent<engine::ContactArea>();
    startPositon = GetObject().Position();
    startOder = SortingOrderOf(GetObject());
    dragOder = startOder + kDragOrderRise;
}

engine::Vec3 ItemDrag::GetMousePosition() const {
    engine::Vec3 p = engine::Input().PointerWorld();
    p.z = 0;
    return p;
}

bool ItemDrag::ReadyForTouch() const {
    return IsActiveAndEnabled() && !isDrag && !isBack && (!box || box->Enabled());
}

void ItemDrag::PointerDown() {
    if (!IsActiveAndEnabled()) return;
    TakeFirstFrame(); // a press in the frame the item appeared
    isDrag = true;
    // The pointer's z is 0, so the offset also holds the item's depth: at z 2 the offset is -2,
    // and OnUpdate gets 0 - (-2) = 2 back.
    offset = GetMousePosition() - GetObject().Position();
    SetSortingOrderOf(GetObject(), dragOder);
    GetObject().SetLocalScale(engine::Vec3::One());
    onStartDrag.Invoke();
}

void ItemDrag::OnUpdate() {
    if (isDrag) GetObject().SetPosition(GetMousePosition() - offset);
}

// Without this, OnUpdate would go on following the pointer once the item is enabled again.
void ItemDrag::OnDisable() { isDrag = false; }

void ItemDrag::PointerUp() {
    // Only the release of a press this item took counts.
    if (!IsActiveAndEnabled() || !isDrag) return;
    // A listener may hide the item or switch it off during this call, which is why the state is
    // tested again right after it.
    onStopDrag.Invoke();
    if (!IsActiveAndEnabled()) {
        // The owner took the item (placed it): nothing flies and nothing
        // ends later; it waits, hidden, at its start position.
        isDrag = false;
        isBack = false;
        flight.Kill();
        GetObject().SetPosition(startPositon);
        return;
    }
    FlyBack(mouseUpType == MouseUpType::Normal ? kNormalSeconds : kBackSeconds, true);
}

// With endAfter false nothing here ends the return: the box stays off and isBack stays set until
// something runs DefaultActived.
void ItemDrag::FlyBack(float seconds, bool endAfter) {
    isDrag = false;
    isBack = true;
    if (box) box->SetEnabled(false);
    flight.Kill();
    flight = engine::Tween::Move(&GetObject(), startPositon, seconds).SetEase(backEase);
    if (endAfter) flight.OnComplete(engine::WeakCall(this, &ItemDrag::DefaultActived));
}

void ItemDrag::StopDrag() { FlyBack(kNormalSeconds, false); }

// Leaves the flags and the box alone at the start, but its arrival runs DefaultActived, so it also
// completes a return begun by StopDrag.
void ItemDrag::Deactived() {
    flight.Kill();
    flight = engine::Tween::Move(&GetObject(), startPositon, kDeactivedSeconds)
                 .SetEase(backEase)
                 .OnComplete(engine::WeakCall(this, &ItemDrag::DefaultActived));
}

// The box is on and isBack is clear before the event fires, so listeners see a ready item and one
// that switches the box off again has the last word.
void ItemDrag::DefaultActived() {
    if (box) box->SetEnabled(true);
    isBack = false;
    onEndDrag.Invoke();
}

void ItemDrag::ResetPosition(engine::Vec3 positionSwap) {
    TakeFirstFrame(); // so a later first frame keeps this start position
    startPositon = positionSwap;
    GetObject().SetPosition(positionSwap);
}

} // namespace com::wrenlet::mirel::dance
