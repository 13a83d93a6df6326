/*
 * Moves one bird through its visit: Perch notes the place and drawing order, MoveFrom flies it in,
 * and ShowTextBox waits, shows the bubble and ends in MoveOut, which switches the object off after
 * the flight. Both flights are tweens on the bird's own object, so MoveOut kills a running one
 * first.
 */
#include "games/farm/pests/chim.h"

#include "games/farm/pests/pest_draw_order.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sorting_group.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(Chim)
void Chim::Describe(engine::TypeBuilder<Chim>& t) {
    t.Field("skeletonAnimation", &Chim::skeletonAnimation)
        .Field("colliderActived", &Chim::colliderActived)
        .Field("textBox", &Chim::textBox);
}

void Chim::OnStart() {
    if (!colliderActived) colliderActived = GetObject().GetComponent<engine::ContactArea>();
    Perch();
}

void Chim::Perch() {
    if (perched) return;
    perched = true;
    engine::Object* body = skeletonAnimation ? skeletonAnimation.Get() : &GetObject();
    // With a sorting group the raise goes to the group and startOrder stays the body's own order.
    // Without one a body at 5 becomes 45, and startOrder is 45.
    if (GetObject().Position().y < 0) {
        if (auto* group = GetObject().GetComponentInChildren<engine::SortingGroup>(true))
            group->sortingOrder += kLowRaise;
        else
            PestDrawOrder::Set(body, PestDrawOrder::Get(body) + kLowRaise);
    }
    startOrder = PestDrawOrder::Get(body);
    startPos = GetObject().Position();
}

void Chim::MoveFrom() {
    // Must come before the move below, or the offset starting point would be noted as the perch. A
    // bird with scale 1 placed at (2, -1) starts at (3, -0.5).
    Perch();
    engine::Object& obj = GetObject();
    const engine::Vec3 place = obj.Position();
    obj.SetPosition({place.x + obj.LocalScale().x, place.y + 0.5f, place.z});
    engine::Tween::Move(&obj, place, engine::Rng().Range(0.5f, 1.0f)).SetEase(engine::Ease::Linear);
}

void Chim::ShowTextBox() { StartRoutine(ShowTextBoxIE()); }

engine::Routine Chim::ShowTextBoxIE() {
    co_await engine::Wait(engine::Rng().Range(0.0f, 2.0f));
    if (engine::Object* box = textBox.Get()) {
        box->SetActive(true);
        box->SetLocalScale(0.0f);
        engine::Tween::Scale(box, kBubbleScale, 0.3f).SetEase(engine::Ease::OutQuad);
    }
    co_await engine::Wait(1.5f);
    if (textBox) textBox->SetActive(false);
    MoveOut();
}

void Chim::MoveOut() {
    IsOut = true;
    engine::Object& obj = GetObject();
    engine::Random& rng = engine::Rng();
    if (rng.Chance(0.5f)) obj.SetLocalScale({-obj.LocalScale().x, 1, 1});
    const engine::Vec3 p = obj.Position();
    // Scale x gives the direction: from x = 2 a bird of scale 1 leaves towards -6, a flipped one
    // towards 10.
    const engine::Vec3 away{p.x - 8 * obj.LocalScale().x, p.y + rng.Range(0.5f, 1.5f), p.z};
    engine::Tween::Kill(&obj);
    engine::Tween::Move(&obj, away, rng.Range(0.5f, 1.0f))
        .SetEase(engine::Ease::Linear)
        .OnComplete(engine::WeakCall(&obj, [](engine::Object& bird) { bird.SetActive(false); }));
}

} // namespace com::wrenlet::mirel::farm
