/*
 * Takes garments into a drum one at a time, using the drum's own contact areas as the lock. batbox
 * switches them on after activation; OnContactEnter switches them off, sends the garment flying
 * and starts next, which switches them on again and counts. When the count reaches kGarments, next
 * enables the door's component, which carries the stage on. giat is exposed as an operation and
 * stands apart from this flow.
 */
#include "games/laundry/buong_giat.h"

#include "games/laundry/dong_may_giat.h"
#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "games/laundry/nhat_ao.h"
#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(BuongGiat)

void BuongGiat::Describe(engine::TypeBuilder<BuongGiat>& t) {
    t.Field("effect", &BuongGiat::effect)
        .Field("hdlay", &BuongGiat::hdlay)
        .Field("hdDat", &BuongGiat::hdDat)
        .Field("canhtu", &BuongGiat::canhtu)
        .Operation("giat", [](BuongGiat& b) { b.giat(); });
}

void BuongGiat::OnEnable() { StartRoutine(batbox()); }

bool BuongGiat::Open() const { return chores::AreasOn(GetObject()); }

engine::Routine BuongGiat::batbox() {
    co_await engine::Wait(2);
    if (engine::Object* hint = hdlay.Get()) hint->SetActive(true);
    chores::SetAreas(&GetObject(), true);
    co_await engine::Wait(2);
    if (engine::Object* hint = hdlay.Get()) GetWorld()->Destroy(hint);
}

void BuongGiat::OnContactEnter(engine::ContactArea& other) {
    engine::Object& garment = other.GetObject();
    if (garment.Tag() != laundry::kTagWash) return;
    if (engine::Object* hint = hdDat.Get()) hint->SetActive(false);
    if (NhatAo* item = garment.GetComponent<NhatAo>()) item->Taken();
    // Both areas go off at once, so neither this garment nor a second one starts another take
    // while the flight is under way.
    chores::SetAreas(&garment, false);
    chores::SetAreas(&GetObject(), false);
    chores::PlayGame(2);
    z = engine::Rng().Range(0, 720);
    // Running tweens are killed first so that an earlier motion does not fight the three started
    // below.
    engine::Tween::Kill(&garment);
    engine::Tween::Scale(&garment, engine::Vec3{0.7f, 0.7f, 0}, 0.3f).SetEase(engine::Ease::Linear);
    engine::Tween::Move(&garment, GetObject().Position(), 0.3f).SetEase(engine::Ease::Linear);
    engine::Tween::Rotate(&garment, float(z), 0.3f).SetEase(engine::Ease::Linear);
    garment.SetParent(&GetObject(), true);
    StartRoutine(next(&garment));
}

engine::Routine BuongGiat::next(engine::Handle<engine::Object> garment) {
    co_await engine::Wait(0.3f);
    chores::Spawn(effect, GetObject().Position());
    chores::Talk();
    laundry::Cheer();
    co_await engine::Wait(1);
    chores::SetAreas(&GetObject(), true);
    // Count rises 1.3 s after the contact, and the equality test hands over to the door just once,
    // 1.6 s after the fourth garment's contact.
    if (++Count == kGarments) {
        co_await engine::Wait(0.3f);
        chores::SetAreas(canhtu.Get(), true);
        if (engine::Object* door = canhtu.Get())
            if (dongmaygiat* closer = door->GetComponent<dongmaygiat>()) closer->SetEnabled(true);
    }
}

void BuongGiat::giat() {
    auto* animator = GetObject().GetComponent<engine::Animator>();
    if (!animator) return;
    animator->SetEnabled(batgiat);
    batgiat = false;
}
