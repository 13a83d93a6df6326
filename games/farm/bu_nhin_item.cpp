/*
 * Runs an item from its slide onto the screen to the moment it is placed. OnStart subscribes to
 * the object's ItemDrag and calls Actived, which moves the item to moveTo and only on arrival
 * turns on its box, its spot and the drag. While it is held the spot's box is on, so the placing
 * contact comes during the drag. OnContactEnter then hands over to ActiveItem, and used closes
 * every later path.
 */
#include "games/farm/bu_nhin_item.h"

#include "games/farm/effect_helper.h"
#include "games/farm/item_drag.h"
#include "games/farm/item_target.h"
#include "games/farm/plot_tools.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(BuNhinItem)
void BuNhinItem::Describe(engine::TypeBuilder<BuNhinItem>& t) {
    t.Field("strawTarget", &BuNhinItem::strawTarget)
        .Field("moveTo", &BuNhinItem::moveTo)
        .Field("handEffect", &BuNhinItem::handEffect)
        .Field("wiggleDegrees", &BuNhinItem::wiggleDegrees)
        .Field("pulseScale", &BuNhinItem::pulseScale)
        .Operation("Actived", [](BuNhinItem& b) { b.Actived(); });
}

ItemDrag* BuNhinItem::Drag() const { return GetObject().GetComponent<ItemDrag>(); }
engine::ContactArea* BuNhinItem::OwnBox() const { return GetObject().GetComponent<engine::BoxArea>(); }
engine::ContactArea* BuNhinItem::SpotBox() const {
    return strawTarget ? strawTarget->GetComponent<engine::BoxArea>() : nullptr;
}

void BuNhinItem::OnStart() {
    // The subscription is made once, and is tried again on a later start if no ItemDrag was found.
    if (!subscribed) {
        if (ItemDrag* drag = Drag()) {
            subscribed = true;
            drag->Listen(this, {.start = &BuNhinItem::StartDrag, .stop = &BuNhinItem::StopDrag, .end = &BuNhinItem::EndDrag});
        }
    }
    Actived();
}

void BuNhinItem::Actived() {
    if (used) return;
    // Actived can also be run as an operation, so a slide may still be under way; stopping it
    // keeps two moves from pulling at the same object.
    engine::Tween::Kill(&GetObject());
    engine::Tween::Move(&GetObject(), moveTo, 0.5f).OnComplete(engine::WeakCall(this, [](BuNhinItem& self) {
        // Asked again because half a second has passed; a spent item must not get its box and drag
        // back.
        if (self.used) return;
        if (auto* box = self.OwnBox()) box->SetEnabled(true);
        if (self.strawTarget) self.strawTarget->SetActive(true);
        if (ItemDrag* drag = self.Drag()) {
            drag->ResetPosition(self.moveTo); // a miss comes back on screen
            drag->SetEnabled(true);
        }
        self.RunIdleAnim();
    }));
}

void BuNhinItem::StartDrag() {
    DefaultIdle();
    if (handEffect) handEffect->SetActive(true);
    sequence.Kill();
    if (auto* spot = SpotBox()) spot->SetEnabled(true);
    EffectHelper::Pick(GetObject().Position());
}

void BuNhinItem::StopDrag() {
    // Its spot takes it while it is held: let go, it was dropped elsewhere.
    if (!used) EffectHelper::Miss();
}

void BuNhinItem::EndDrag() {
    if (handEffect) handEffect->SetActive(false);
    if (!used) RunIdleAnim();
    if (auto* spot = SpotBox()) spot->SetEnabled(false);
}

void BuNhinItem::OnContactEnter(engine::ContactArea& other) {
    if (used) return;
    // Only its own spot takes the item: touching another target (a plot, the
    // bin) must not swallow it, or its stage could never end.
    if (!strawTarget || &other.GetObject() != strawTarget.Get()) return;
    if (ItemTarget* target = other.GetObject().GetComponent<ItemTarget>()) ActiveItem(*target);
}

void BuNhinItem::ActiveItem(ItemTarget& target) {
    // Set before anything else, so the EndDrag call below does not restart the wiggle and a later
    // StopDrag does not sound a miss.
    used = true;
    target.ActivedStraw();
    sequence.Kill();
    GetObject().SetActive(false);
    // Clears the hand and shuts the spot's box at once; if the drag reports its end as well, the
    // same switches are merely set again.
    EndDrag();
}

void BuNhinItem::RunIdleAnim() {
    // The old wiggle is killed before its handle is overwritten, or this field could no longer
    // stop it.
    sequence.Kill();
    sequence = StartIdleWiggle(GetObject(), wiggleDegrees, pulseScale);
}

void BuNhinItem::DefaultIdle() { GetObject().SetLocalRotation(0); }

} // namespace com::wrenlet::mirel::farm
