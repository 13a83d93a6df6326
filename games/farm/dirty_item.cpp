/*
 * Carries a piece of rubbish from the yard into the bin. Contacts only remember or forget the bin
 * in _thungRac; the decision falls on release, when StopDrag passes that bin to ActiveItem.
 * _thungRacOut is a separate handle, fetched from FarmManager at start, used to show the bin's
 * hand during a drag even before the bin is touched.
 */
#include "games/farm/dirty_item.h"

#include "games/farm/effect_helper.h"
#include "games/farm/farm_manager.h"
#include "games/farm/item_drag.h"
#include "games/farm/thung_rac.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::farm {

namespace {
constexpr float kRefuseDegrees = 8;
} // namespace

ENGINE_DEFINE_COMPONENT(DirtyItem)
void DirtyItem::Describe(engine::TypeBuilder<DirtyItem>&) {}

ItemDrag* DirtyItem::Drag() const { return GetObject().GetComponent<ItemDrag>(); }

void DirtyItem::OnStart() {
    Init();
    sprite = SpriteAccess::Get(&GetObject());
    // The bin and sprite lookups above are repeated on every start, but the listeners are added
    // once, or one drag would be answered twice.
    if (subscribed) return;
    if (ItemDrag* drag = Drag()) {
        subscribed = true;
        drag->Listen(this, {.start = &DirtyItem::StartDrag, .stop = &DirtyItem::StopDrag, .end = &DirtyItem::EndDrag});
    }
}

void DirtyItem::OnPointerDown(const engine::PointerEvent&) {
    ItemDrag* drag = Drag();
    if (isDone || (drag && drag->IsActiveAndEnabled())) return;
    // Not yet: a little shake, and the hint goes to what comes first.
    engine::Tween::PunchRotation(&GetObject(), kRefuseDegrees, {.seconds = 0.4f, .vibrato = 4});
    toolkit::NextTouch::Remind(*GetWorld());
}

void DirtyItem::Init() {
    if (FarmManager* farm = FarmManager::Instance()) _thungRacOut = farm->GetThungRac();
}

void DirtyItem::StartDrag() {
    if (_thungRacOut) _thungRacOut->ActiveHand(true);
    if (engine::Object* first = GetObject().Child(0)) first->SetActive(false);
    EffectHelper::Pick(GetObject().Position());
}

void DirtyItem::EndDrag() {
    if (_thungRacOut) _thungRacOut->ActiveHand(false);
    if (engine::Object* first = GetObject().Child(0)) first->SetActive(true);
}

void DirtyItem::OnContactEnter(engine::ContactArea& other) {
    ThungRac* bin = other.GetObject().GetComponentInParent<ThungRac>();
    // The touched area may belong to a child of the bin, hence the search through parents; only
    // its boxPutin area counts as being over the bin.
    if (bin && bin->boxPutin.Get() == &other) _thungRac = bin;
}

void DirtyItem::OnContactExit(engine::ContactArea& other) {
    // Leaving some other area does not clear the bin while the piece is still over boxPutin.
    if (_thungRac && _thungRac->boxPutin.Get() == &other) _thungRac = nullptr;
}

void DirtyItem::StopDrag() {
    if (_thungRac) ActiveItem(*_thungRac);
    EndDrag();
    // Being over the bin is not enough, since ActiveItem refuses one that is not open; isDone
    // tells whether the piece really went in.
    if (isDone) EffectHelper::Pick(GetObject().Position());
    else EffectHelper::Miss();
}

void DirtyItem::ActiveItem(ThungRac& thungRac) {
    if (isDone || thungRac.stateActive() != State::Open) return;
    // Set first, so another release of the same piece cannot put it in twice.
    isDone = true;
    thungRac.PutInAnimation(sprite);
    thungRac.nextHand();
    GetObject().SetActive(false);
    EndDrag();
}

} // namespace com::wrenlet::mirel::farm
