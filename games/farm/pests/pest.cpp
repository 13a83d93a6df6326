/*
 * Gives pests a home place, a drawing order and the flight back. Init stores the place, MoveBack
 * returns to it and switches the touch area on at arrival, and the subclasses note their starting
 * order on their first frame, after PestStages has set it while making the swarm.
 */
#include "games/farm/pests/pest.h"

#include "games/farm/pests/pest_draw_order.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(Pest)
void Pest::Describe(engine::TypeBuilder<Pest>& t) {
    t.Field("skeletonAnimation", &Pest::skeletonAnimation).Field("colliderActived", &Pest::colliderActived);
}

ENGINE_DEFINE_COMPONENT(Sau)
void Sau::Describe(engine::TypeBuilder<Sau>&) {}

ENGINE_DEFINE_COMPONENT(Buom)
void Buom::Describe(engine::TypeBuilder<Buom>&) {}

engine::ContactArea* Pest::ColliderActived() {
    if (!colliderActived) colliderActived = GetObject().GetComponent<engine::ContactArea>();
    return colliderActived.Get();
}

bool Pest::ReadyForTouch() const {
    // Being const, this can't store the area as ColliderActived does, so it looks it up on each
    // call until the handle is filled.
    const engine::ContactArea* area = colliderActived ? colliderActived.Get() : GetObject().GetComponent<engine::ContactArea>();
    return area && area->Enabled();
}

void Pest::Init() { startPos = GetObject().Position(); }

void Pest::SetLayerOder(int order) { PestDrawOrder::Set(Body(), order); }

int Pest::LayerOder() const { return PestDrawOrder::Get(Body()); }

void Pest::MoveBack() {
    // A fall or an earlier return still running would pull against this one.
    engine::Tween::Kill(&GetObject());
    engine::Tween::Move(&GetObject(), startPos, kBackSeconds)
        .SetEase(engine::Ease::Flash)
        .OnComplete(engine::WeakCall(this, [](Pest& self) {
            if (self.ColliderActived()) self.ColliderActived()->SetEnabled(true);
        }));
}

void Sau::OnStart() {
    ColliderActived();
    startOrder = LayerOder();
}

void Buom::OnStart() {
    ColliderActived();
    startOrder = LayerOder();
}

void Buom::SetLayerOder(int order) {
    engine::Log("Buom " + std::to_string(order));
    Pest::SetLayerOder(order);
}

void Buom::ResetOder() { Pest::SetLayerOder(startOrder); }

void Buom::MoveBack() {
    // The area stays off during the 0.3 second flight, until the base class switches it on again
    // at home.
    if (ColliderActived()) ColliderActived()->SetEnabled(false);
    Pest::MoveBack();
}

} // namespace com::wrenlet::mirel::farm
