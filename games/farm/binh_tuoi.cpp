/*
 * Takes the can from empty (state 0) to filled (state 1) and waters plots with it. ItemDrag
 * reports the finger, while contact events report what the can touches. When empty, contact with
 * the pump starts ActivedBomNuoc; once filled, contacts with watering steps are gathered in
 * touched, and StopDrag picks one of them at release. The rest place given to ItemDrag changes
 * from moveTo to the pump along the way.
 */
#include "games/farm/binh_tuoi.h"

#include "games/farm/bom_target.h"
#include "games/farm/effect_helper.h"
#include "games/farm/farm_manager.h"
#include "games/farm/item_drag.h"
#include "games/farm/plot_steps.h"
#include "games/farm/sprite_access.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

namespace {
constexpr int kOrderAtPump = 5;
constexpr int kOrderHeld = 50;
} // namespace

ENGINE_DEFINE_COMPONENT(BinhTuoi)
void BinhTuoi::Describe(engine::TypeBuilder<BinhTuoi>& t) {
    t.Field("handEffect", &BinhTuoi::handEffect)
        .Field("bomAnimation", &BinhTuoi::bomAnimation)
        .Field("moveFrom", &BinhTuoi::moveFrom)
        .Field("moveTo", &BinhTuoi::moveTo)
        .Field("ease", &BinhTuoi::ease)
        .Field("itemDrag", &BinhTuoi::itemDrag)
        .Field("bomPosition", &BinhTuoi::bomPosition)
        .Field("imageRender", &BinhTuoi::imageRender)
        .Operation("Show", [](BinhTuoi& b) { b.Show(); })
        .Operation("Hiden", [](BinhTuoi& b) { b.Hiden(); });
}

engine::Object* BinhTuoi::Sprite() { return imageRender ? imageRender.Get() : &GetObject(); }

void BinhTuoi::OnStart() {
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    oderBase = SpriteAccess::SortingOrder(Sprite());
    // Show may have begun its slide before this runs; placing the can at moveFrom then would
    // disturb the running move.
    if (state == 0 && !engine::Tween::IsTweening(&GetObject())) GetObject().SetLocalPosition(moveFrom);
    if (subscribed || !itemDrag) return;
    subscribed = true;
    itemDrag->Listen(this, {.start = &BinhTuoi::StartDrag, .stop = &BinhTuoi::StopDrag, .end = &BinhTuoi::EndDrag});
}

void BinhTuoi::Show() {
    GetObject().SetLocalPosition(moveFrom);
    engine::Tween::Move(&GetObject(), moveTo, 1).SetEase(ease).OnComplete(engine::WeakCall(this, [](BinhTuoi& self) {
        // A can filled in the meantime must keep its rest place at the pump, and its dragging
        // stays under the control of ActivedBomNuoc.
        if (self.state != 0) return;
        if (self.itemDrag) {
            self.itemDrag->ResetPosition(self.moveTo); // a miss comes back here, on screen
            self.itemDrag->SetEnabled(true);
        }
        if (self.handEffect) self.handEffect->SetActive(true);
    }));
}

void BinhTuoi::Hiden() {
    if (itemDrag) itemDrag->SetEnabled(false);
}

void BinhTuoi::StartDrag() {
    // Lifts the can above its resting order: at the pump that is 5 + 50 = 55, and EndDrag brings
    // it back to 5.
    SpriteAccess::SetSortingOrder(Sprite(), oderBase + kOrderHeld);
    EffectHelper::Pick(GetObject().Position());
}

void BinhTuoi::EndDrag() { SpriteAccess::SetSortingOrder(Sprite(), oderBase); }

void BinhTuoi::OnContactEnter(engine::ContactArea& other) {
    engine::Object& o = other.GetObject();
    engine::LogDebug("Binh Tuoi " + o.Name());
    if (state == 1) {
        // The step is searched for among the parents, so other areas below the same step would
        // find it too; comparing with its own area leaves those out.
        if (TuoiNuoc* step = o.GetComponentInParent<TuoiNuoc>(); step && step->area.Get() == &other) {
            touched.Enter(step, &other);
            _targetActived = step;
        }
    } else if (BomTarget* pump = o.GetComponentInParent<BomTarget>();
               state == 0 && !filling && pump && pump->colliderActived.Get() == &other) {
        // Filling needs no release: the can fills the moment it reaches the pump.
        filling = true;
        StartRoutine(ActivedBomNuoc());
    }
}

void BinhTuoi::OnContactExit(engine::ContactArea& other) {
    TuoiNuoc* step = other.GetObject().GetComponentInParent<TuoiNuoc>();
    if (state == 1 && step && step->area.Get() == &other) {
        touched.Exit(step);
        // The can may still be over another plot, so the target is chosen again from those left,
        // by the can's position.
        _targetActived = touched.Current(GetObject().Position().XY());
    }
}

engine::Routine BinhTuoi::ActivedBomNuoc() {
    state = 1;
    if (handEffect) handEffect->SetActive(false);
    // Changed before the drag is disabled, so that an EndDrag from then on restores the order for
    // the pump and not the old one.
    oderBase = kOrderAtPump;
    SpriteAccess::SetSortingOrder(Sprite(), kOrderAtPump);
    if (itemDrag) itemDrag->SetEnabled(false); // also lets go of the finger
    // A move still running would pull the can away from the pump again.
    engine::Tween::Kill(&GetObject());
    GetObject().SetLocalPosition(bomPosition);
    // bomPosition is local but the rest place is a world position, so it is read back after the
    // can has been placed.
    if (itemDrag) itemDrag->ResetPosition(GetObject().Position()); // from now on it rests at the pump
    co_await engine::Wait(0.3f);
    engine::Tween::PunchScale(&GetObject(), {0.05f, 0.05f, 0.05f}, {.seconds = 0.5f, .vibrato = 1});
    co_await engine::Wait(1.5f);
    if (bomAnimation)
        if (auto* pump = bomAnimation->GetComponent<BomTarget>()) pump->ShowBomAnimation();
    co_await engine::Wait(1);
    // Dragging returns 0.3 + 1.5 + 1 = 2.8 s after the pump was touched.
    if (itemDrag) itemDrag->SetEnabled(true);
    if (FarmManager* farm = FarmManager::Instance()) farm->ActiveTuoiNuoc();
}

// An empty can has gathered no plots, so releasing it counts as a miss too.
void BinhTuoi::StopDrag() {
    TuoiNuoc* step = touched.Current(GetObject().Position().XY());
    if (!step) {
        EffectHelper::Miss();
        return;
    }
    touched.Clear();
    _targetActived = nullptr;
    step->Actived();
    EffectHelper::Pick(GetObject().Position());
}

} // namespace com::wrenlet::mirel::farm
