/*
 * Lets a dragged tool catch pests with its tip and carry them into a container. PestTool hooks the
 * subclass's handlers to the drag item and to the tip's contact event. Starting a drag arms the
 * tip; its contacts then either deliver the held pest or take a new one, and a release sends back
 * whatever is still held. Everything turns on `held`: OnUpdate keeps that pest at the tip, so the
 * handlers clear it before handing the pest to a container or sending it back.
 */
#include "games/farm/pests/pest_tool.h"

#include "games/farm/animator_access.h"
#include "games/farm/effect_helper.h"
#include "games/farm/item_drag.h"
#include "games/farm/pests/child_take.h"
#include "games/farm/pests/pest.h"
#include "games/farm/pests/pest_container.h"
#include "games/farm/pests/pest_draw_order.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

namespace {

// The component of type P whose own contact area is `area`, if any.
template <class P>
P* OwnerOfArea(engine::ContactArea* area, engine::ContactArea* (*areaOf)(P&)) {
    // The search climbs the parents, so an area that merely sits below a P also finds it;
    // comparing with P's own area rejects such contacts.
    if (!area) return nullptr;
    P* p = area->GetObject().GetComponentInParent<P>();
    return p && areaOf(*p) == area ? p : nullptr;
}

// These take the base classes, and a function pointer does not convert to one taking a derived
// class, so the callers wrap them in small lambdas.
engine::ContactArea* PestArea(Pest& p) { return p.ColliderActived(); }
engine::ContactArea* ContainerArea(PestContainer& c) { return c.collider2Ds.Get(); }

void SetShown(const engine::Handle<engine::Object>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

} // namespace

ENGINE_DEFINE_COMPONENT(PestTool)
void PestTool::Describe(engine::TypeBuilder<PestTool>& t) {
    t.Field("moveForm", &PestTool::moveForm)
        .Field("moveTo", &PestTool::moveTo)
        .Field("itemDrag", &PestTool::itemDrag)
        .Field("dragCollder", &PestTool::dragCollder)
        .Field("childTake", &PestTool::childTake)
        .Operation("Show", [](PestTool& p) { p.Show(); })
        .Operation("Hiden", [](PestTool& p) { p.Hiden(); })
        .Operation("Stop", [](PestTool& p) { p.Stop(); });
}

ENGINE_DEFINE_COMPONENT(NhipBatSau)
void NhipBatSau::Describe(engine::TypeBuilder<NhipBatSau>& t) {
    t.Field("kepMo", &NhipBatSau::kepMo).Field("kepGap", &NhipBatSau::kepGap).Field("kepGapTop", &NhipBatSau::kepGapTop);
}

ENGINE_DEFINE_COMPONENT(VotBuom)
void VotBuom::Describe(engine::TypeBuilder<VotBuom>& t) {
    t.Field("votItem", &VotBuom::votItem).Field("topLayer", &VotBuom::topLayer);
}

// ---- the shared tool ---------------------------------------------------------------

void PestTool::OnStart() { Subscribe(); }

// Runs from OnStart and again on later enables. The two guards differ: the drag item is listened
// to once, while the tip is subscribed to again whenever OnDisable has zeroed tipSubscription. A
// missing handle is simply tried again on the next call.
void PestTool::Subscribe() {
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    if (!subscribed && itemDrag) {
        subscribed = true;
        // These handlers are virtual, so the pointers to PestTool's members reach the tweezers' or
        // the net's own versions.
        itemDrag->Listen(this, {.start = &PestTool::StartDrag, .stop = &PestTool::StopDrag, .end = &PestTool::EndDrag});
    }
    if (!tipSubscription && childTake) {
        tipSubscription = childTake->OnChildTriggerEnter2D.Add(engine::WeakCall(this, &PestTool::ChildTrigger));
    }
}

void PestTool::OnEnable() {
    if (Started()) Subscribe(); // shown again: it listens to its tip anew
}

void PestTool::OnDisable() {
    // Put away, the tool hears its tip no more.
    if (tipSubscription && childTake) childTake->OnChildTriggerEnter2D.Remove(tipSubscription);
    // Zero is the mark for "not subscribed" that Subscribe tests; if it kept its old value, the
    // tool would come back deaf to its tip.
    tipSubscription = 0;
}

void PestTool::OnUpdate() {
    // A held pest hangs from the tip.
    if (Pest* pest = Held(); pest && childTake) pest->GetObject().SetPosition(childTake->GetObject().Position());
}

Pest* PestTool::Held() const { return held.Get(); }

// Null when there is no tip or the tip has no contact area, so callers test the result.
engine::ContactArea* PestTool::TipArea() const {
    return childTake ? childTake->GetObject().GetComponent<engine::ContactArea>() : nullptr;
}

void PestTool::Show() {
    // Dragging is enabled only when the slide is over. moveTo is a local position, so the drag
    // item is given the position read back from the object instead of moveTo itself.
    engine::Tween::LocalMove(&GetObject(), moveTo, kInSeconds)
        .SetEase(engine::Ease::OutSine)
        .OnComplete(engine::WeakCall(this, [](PestTool& self) {
            // Its rest place from now on: a drop away from everything comes back here.
            if (self.itemDrag) self.itemDrag->ResetPosition(self.GetObject().Position());
            if (self.dragCollder) self.dragCollder->SetEnabled(true);
            if (self.itemDrag) self.itemDrag->SetEnabled(true);
        }));
}

void PestTool::Stop() {
    if (itemDrag) itemDrag->SetEnabled(false);
    if (dragCollder) dragCollder->SetEnabled(false);
    // Killed before the position is set, since a slide still running would move the tool off
    // moveTo again.
    engine::Tween::Kill(&GetObject());
    GetObject().SetLocalPosition(moveTo);
}

void PestTool::Hiden() {
    // The callback runs half a second later, when the object may be gone; the handle lets it
    // check.
    engine::Handle<engine::Object> obj(&GetObject());
    engine::Tween::LocalMove(&GetObject(), moveForm, kOutSeconds).SetEase(engine::Ease::OutSine).OnComplete([obj] {
        if (obj) obj->SetActive(false);
    });
}

// ---- tweezers ----------------------------------------------------------------------

Sau* NhipBatSau::sauTaked() const { return dynamic_cast<Sau*>(Held()); }

void NhipBatSau::StartDrag() {
    if (childTake) childTake->SetEnabled(true);
    EffectHelper::Pick(GetObject().Position());
}

void NhipBatSau::EndDrag() {
    if (childTake) childTake->SetEnabled(false);
}

// The jar is tested first, and touching it with empty tweezers does nothing. A caterpillar is
// taken only when none is held; a second one touched on the way keeps its area enabled and stays
// where it is.
void NhipBatSau::ChildTrigger(engine::ContactArea* other) {
    if (!other) return;
    engine::Log("Item : " + other->GetObject().Name());
    if (BinhSau* jar = OwnerOfArea<BinhSau>(other, [](BinhSau& c) { return ContainerArea(c); })) {
        if (Holding()) PutIn(*jar);
        return;
    }
    if (Sau* sau = OwnerOfArea<Sau>(other, [](Sau& s) { return PestArea(s); })) {
        engine::Log("Item : " + other->GetObject().Name());
        if (Holding()) return; // one at a time
        held = sau;
        other->SetEnabled(false);
        SetKepGap(true);
    }
}

// Shows either the open picture or the two closed parts; the grip effect plays only on closing.
void NhipBatSau::SetKepGap(bool hasTake) {
    SetShown(kepMo, !hasTake);
    SetShown(kepGap, hasTake);
    SetShown(kepGapTop, hasTake);
    if (hasTake && childTake)
        if (EffectHelper* fx = EffectHelper::Instance()) fx->EffectGarp(childTake->GetObject().Position());
}

void NhipBatSau::PutIn(BinhSau& binh) {
    // Read before `held` is cleared, because sauTaked looks at `held`.
    Sau* sau = sauTaked();
    held = nullptr;
    binh.PutIn(sau);
    SetKepGap(false);
    if (sau) EffectHelper::Pick(sau->GetObject().Position());
}

void NhipBatSau::StopDrag() {
    // The tip takes nothing while the tweezers glide home: only a child's
    // hand picks a caterpillar.
    if (childTake) childTake->SetEnabled(false);
    Sau* sau = sauTaked();
    // Empty tweezers go home without the miss effect.
    if (!sau) return;
    SetKepGap(false);
    // Let go before MoveBack, or OnUpdate would pull the caterpillar to the tip again.
    held = nullptr;
    sau->MoveBack();
    EffectHelper::Miss();
}

// ---- net ---------------------------------------------------------------------------

Buom* VotBuom::itemTaken() const { return dynamic_cast<Buom*>(Held()); }

void VotBuom::Hiden() {
    // The net slides out and stays there, active.
    engine::Tween::LocalMove(&GetObject(), moveForm, kOutSeconds).SetEase(engine::Ease::OutSine);
}

void VotBuom::StartDrag() {
    engine::Log("Vot StartDrag ");
    if (childTake) childTake->SetEnabled(true);
    // The net switches the tip's contact area as well as its ChildTake; StopDrag turns both off
    // again.
    if (engine::ContactArea* tip = TipArea()) tip->SetEnabled(true);
}

// Nothing to switch off here: for the net, StopDrag has that task.
void VotBuom::EndDrag() { engine::Log("Vot EndDrag "); }

// Works in the tweezers' order, cage first and then butterfly, but a taken butterfly keeps its
// contact area until it is caged. The Holding test makes further contacts with it harmless to
// `held`.
void VotBuom::ChildTrigger(engine::ContactArea* other) {
    if (!other) return;
    engine::Log("Item : " + other->GetObject().Name());
    if (LongBuom* cage = OwnerOfArea<LongBuom>(other, [](LongBuom& c) { return ContainerArea(c); })) {
        if (Holding()) PutItemIn(*cage);
        return;
    }
    if (Buom* buom = OwnerOfArea<Buom>(other, [](Buom& b) { return PestArea(b); })) {
        engine::Log("Item : " + other->GetObject().Name());
        if (!Holding()) TakenItem(*buom);
    }
}

void VotBuom::SetTaken(bool taken) {
    AnimatorAccess::SetBool(votItem.Get(), "IsTaken", taken);
    if (taken && childTake)
        if (EffectHelper* fx = EffectHelper::Instance()) fx->EffectBot(childTake->GetObject().Position());
}

void VotBuom::TakenItem(Buom& buom) {
    held = &buom;
    SetTaken(true);
    // With the net's front at order 8, the butterfly draws at 7, just behind it.
    buom.SetLayerOder(PestDrawOrder::Get(topLayer.Get()) - 1);
}

void VotBuom::PutItemIn(LongBuom& longBuom) {
    Buom* buom = itemTaken();
    held = nullptr;
    // Switched off so that the tip cannot take the butterfly out of the cage again.
    if (buom && buom->ColliderActived()) buom->ColliderActived()->SetEnabled(false);
    longBuom.PutIn(buom);
    SetTaken(false);
    if (buom) EffectHelper::Pick(buom->GetObject().Position());
}

void VotBuom::StopDrag() {
    if (childTake) childTake->SetEnabled(false);
    if (engine::ContactArea* tip = TipArea()) tip->SetEnabled(false);
    Buom* buom = itemTaken();
    held = nullptr;
    if (buom) {
        buom->MoveBack();
        buom->ResetOder();
        EffectHelper::Miss();
    }
    // Runs even when nothing was caught, so the net ends each drag in its empty state.
    SetTaken(false);
}

} // namespace com::wrenlet::mirel::farm
