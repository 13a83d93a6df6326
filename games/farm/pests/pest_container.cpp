/*
 * Slides a container in and out and takes in caught pests. PutIn of the jar or the cage adds the
 * pest to its list first, then Take parents it to the container and starts a delayed Check, which
 * has PestStages compare the count with the swarm.
 */
#include "games/farm/pests/pest_container.h"

#include "games/farm/harvest/ultils.h"
#include "games/farm/pests/pest.h"
#include "games/farm/pests/pest_draw_order.h"
#include "games/farm/pests/pest_stages.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(PestContainer)
void PestContainer::Describe(engine::TypeBuilder<PestContainer>& t) {
    t.Field("moveForm", &PestContainer::moveForm)
        .Field("moveTo", &PestContainer::moveTo)
        .Field("collider2Ds", &PestContainer::collider2Ds)
        .Field("spriteRenderTop", &PestContainer::spriteRenderTop)
        .Operation("Show", [](PestContainer& c) { c.Show(); })
        .Operation("Hiden", [](PestContainer& c) { c.Hiden(); });
}

ENGINE_DEFINE_COMPONENT(BinhSau)
void BinhSau::Describe(engine::TypeBuilder<BinhSau>&) {}

ENGINE_DEFINE_COMPONENT(LongBuom)
void LongBuom::Describe(engine::TypeBuilder<LongBuom>&) {}

void PestContainer::Show() {
    engine::Tween::LocalMove(&GetObject(), moveTo, kInSeconds)
        .SetEase(engine::Ease::OutSine)
        .OnComplete(engine::WeakCall(this, [](PestContainer& self) {
            // Switched on at the end of the slide, so an area that was off accepts catches only
            // once the container stands still.
            if (self.collider2Ds) self.collider2Ds->SetEnabled(true);
        }));
}

void PestContainer::Hiden() {
    engine::Tween::LocalMove(&GetObject(), moveForm, kOutSeconds)
        .SetEase(engine::Ease::OutSine)
        .OnComplete(engine::WeakCall(this, [](PestContainer& self) {
            if (self.collider2Ds) self.collider2Ds->SetEnabled(false);
        }));
}

void PestContainer::Take(Pest& pest, float checkDelay) {
    // With the front at 20 the catch draws at 19. Without a front the order read is 0 and the
    // catch gets -1.
    pest.SetLayerOder(PestDrawOrder::Get(spriteRenderTop.Get()) - 1);
    // Stops a fall or return flight that would keep moving the pest. It comes before the arc, so
    // the arc isn't stopped with it.
    engine::Tween::Kill(&pest.GetObject());
    pest.GetObject().SetParent(&GetObject(), true);
    Ultils::PutInAnimation(&pest.GetObject(), &GetObject());
    StartRoutine(FinishStep(checkDelay));
}

engine::Routine PestContainer::FinishStep(float delay) {
    co_await engine::Wait(delay);
    Check();
}

void BinhSau::PutIn(Sau* sau) {
    if (!sau) return;
    // Each call counts, so a caterpillar must be put in once only. Two quick catches may both find
    // the jar full at their checks; PestStages acts on the first.
    saus.push_back(sau);
    Take(*sau, kCheckDelay);
}

void BinhSau::Check() {
    if (PestStages* stages = PestStages::Instance()) stages->CheckBatSau();
}

void LongBuom::PutIn(Buom* buom) {
    if (!buom) return;
    buoms.push_back(buom);
    Take(*buom, kCheckDelay);
}

void LongBuom::Check() {
    if (PestStages* stages = PestStages::Instance()) stages->CheckFinishBatBuom();
}

} // namespace com::wrenlet::mirel::farm
