/*
 * Carries an item from its first wake-up to its place on a matching target. Start-up ties the drag
 * events to this component, and after a short wait SetActive enables dragging and asks the manager
 * for the target. Contacts while carried only set or clear focusTarget, and StopDrag reads that
 * flag to decide between placing and missing. Once placed, isActive stays set and shuts out
 * further contacts.
 */
#include "games/character/arrange_item.h"

#include "games/character/character_sound.h"
#include "games/character/item_drag.h"
#include "games/character/setup_managers.h"
#include "games/character/target_active.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::dance {

namespace {
constexpr float kPlacedPunch = 0.25f;   // the target's little bounce when its item arrives
constexpr float kPlacedPunchSeconds = 0.5f;
} // namespace

ENGINE_DEFINE_COMPONENT(ArrangeItem)
void ArrangeItem::Describe(engine::TypeBuilder<ArrangeItem>& t) {
    t.Field("itemDrag", &ArrangeItem::itemDrag)
        .Field("itemId", &ArrangeItem::itemId)
        .Field("setupMananger", &ArrangeItem::setupMananger)
        .Operation("SetActive", [](ArrangeItem& a) { a.SetActive(); })
        .Operation("Actived", [](ArrangeItem& a) { a.Actived(); })
        .Operation("DeactiveItem", [](ArrangeItem& a) { a.DeactiveItem(); });
}

void ArrangeItem::OnCreate() {
    // A drag component set from outside wins; otherwise the one on the same object is used.
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    if (ItemDrag* d = itemDrag.Get()) {
        d->onEndDrag.Add(engine::WeakCall(this, &ArrangeItem::EndDrag));
        d->onStartDrag.Add(engine::WeakCall(this, &ArrangeItem::StartDrag));
        // This event decides whether the item is placed; the EndDrag handler is empty.
        d->onStopDrag.Add(engine::WeakCall(this, &ArrangeItem::StopDrag));
    } else {
        engine::LogError("ArrangeItem " + GetObject().Path() + " has no ItemDrag: it cannot be carried");
    }
}

void ArrangeItem::OnStart() { StartRoutine(Wake()); }

// itemTarget is first looked up when this wait is over, so a drag begun earlier would find no
// target to shadow.
engine::Routine ArrangeItem::Wake() {
    co_await engine::EndOfFrame();
    co_await engine::Wait(kWakeSeconds);
    SetActive();
}

// Dragging is enabled even when no manager or target is found; the item can then be carried, but
// StopDrag has nowhere to place it.
void ArrangeItem::SetActive() {
    Actived();
    BaseSetupMananger* manager = setupMananger.Get();
    if (!manager) engine::LogError("ArrangeItem " + GetObject().Path() + " has no setup manager");
    itemTarget = manager ? manager->GetTargetById(itemId) : nullptr;
    // This can be called again from outside, so the old hint goes before a new one is set. A
    // placed item gets none.
    toolkit::NextTouch::Clear(*this);
    if (TargetActive* t = itemTarget.Get(); t && !isActive) toolkit::NextTouch::Drag(*this, GetObject(), t->GetObject());
}

void ArrangeItem::Actived() {
    if (ItemDrag* d = itemDrag.Get()) d->SetEnabled(true);
}

void ArrangeItem::DeactiveItem() {
    toolkit::NextTouch::Clear(*this);
    if (ItemDrag* d = itemDrag.Get()) d->SetEnabled(false);
    GetObject().SetActive(false);
}

void ArrangeItem::StartDrag() {
    sound::Play(sound::kPress);
    if (TargetActive* t = itemTarget.Get()) {
        engine::Log("ArrangeItem " + GetObject().Name() + " => target " + t->GetObject().Name());
        t->ShowShadow();
    }
}

TargetActive* ArrangeItem::OwnTargetIn(engine::ContactArea& other) const {
    // A placed item hears the exits its own hiding causes; they must not
    // repaint the target it now fills.
    if (isActive) return nullptr;
    auto* t = other.GetObject().GetComponent<TargetActive>();
    // The match is by id, while StopDrag fills itemTarget, so the two agree as long as an id
    // belongs to one target. A target that is already filled is refused.
    if (!t || t->ItemId() != itemId || t->IsActived()) return nullptr;
    return t;
}

void ArrangeItem::OnContactEnter(engine::ContactArea& other) {
    if (TargetActive* t = OwnTargetIn(other)) {
        focusTarget = true;
        t->ShowHighligh();
    }
}

void ArrangeItem::OnContactExit(engine::ContactArea& other) {
    if (TargetActive* t = OwnTargetIn(other)) {
        focusTarget = false;
        t->ShowShadow();
    }
}

void ArrangeItem::StopDrag() {
    TargetActive* t = itemTarget.Get();
    if (focusTarget && t) {
        // Set before DeactiveItem hides the object, because OwnTargetIn relies on it to ignore the
        // exits that follow.
        isActive = true;
        focusTarget = false;
        t->SetActived();
        engine::Tween::PunchScale(&t->GetObject(), engine::Vec3{kPlacedPunch, kPlacedPunch, 0}, kPlacedPunchSeconds, 4, 1);
        sound::Play(sound::kSuccess);
        DeactiveItem();
        // The manager is told last, when the target is filled and the item is already hidden.
        if (BaseSetupMananger* m = setupMananger.Get()) m->UpdateActived();
        return;
    }
    sound::Play(sound::kMiss);
    if (t) t->HideShadow();
}

} // namespace com::wrenlet::mirel::dance
