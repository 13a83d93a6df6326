/*
 * Accepts garments of one tag into a basket and places each with a short animation. OnContactEnter
 * filters by AcceptedTag, the one method the two subclasses supply, then switches off the areas of
 * both objects and starts next. That routine moves the garment in two legs, turns the basket's
 * areas back on and reports to nextBuoc1 through its static handle. ReadyForTouch reads those same
 * areas, so it is false while a garment is being placed.
 */
#include "games/laundry/gio_quan_ao.h"

#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "games/laundry/next_buoc1.h"
#include "games/laundry/nhat_ao.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(GioQuanAo)
ENGINE_DEFINE_COMPONENT(GioQuanAoTrang)
ENGINE_DEFINE_COMPONENT(GioQuanAoMau)

void GioQuanAo::Describe(engine::TypeBuilder<GioQuanAo>& t) {
    t.Field("target", &GioQuanAo::target).Field("effect", &GioQuanAo::effect).Field("hd", &GioQuanAo::hd);
}
void GioQuanAoTrang::Describe(engine::TypeBuilder<GioQuanAoTrang>&) {}
void GioQuanAoMau::Describe(engine::TypeBuilder<GioQuanAoMau>&) {}

const std::string& GioQuanAoTrang::AcceptedTag() const { return laundry::kTagWhite; }
const std::string& GioQuanAoMau::AcceptedTag() const { return laundry::kTagColour; }

bool GioQuanAo::ReadyForTouch() const { return chores::AreasOn(GetObject()); }

void GioQuanAo::OnContactEnter(engine::ContactArea& other) {
    engine::Object& garment = other.GetObject();
    if (garment.Tag() != AcceptedTag()) return;
    if (engine::Object* hint = hd.Get()) hint->SetActive(false);
    if (NhatAo* item = garment.GetComponent<NhatAo>()) item->Taken();
    chores::SetAreas(&garment, false);
    chores::SetAreas(&GetObject(), false);
    StartRoutine(next(&garment));
}

engine::Routine GioQuanAo::next(engine::Handle<engine::Object> garment) {
    engine::Object& basket = GetObject();
    if (engine::Object* g = garment.Get()) {
        engine::Tween::Kill(g);
        const engine::Vec3 drop = target ? target->Position() : basket.Position();
        engine::Tween::Move(g, drop, 0.2f).SetEase(engine::Ease::Linear);
        engine::Tween::Rotate(g, 720, 0.2f).SetEase(engine::Ease::Linear);
    }
    chores::PlayGame(3);
    const engine::Vec3 at = basket.Position();
    // With the basket at (2, -1), the garment rests at x from 1.7 to 2.3 and y from -0.7 to -0.5,
    // slightly above the basket's origin.
    x = engine::Rng().Range(at.x - 0.3f, at.x + 0.3f);
    y = engine::Rng().Range(at.y + 0.3f, at.y + 0.5f);
    z = engine::Rng().Range(0, 720);
    co_await engine::Wait(0.3f);
    chores::PlayGame(2);
    // The garment is looked up through its handle again after the wait, as it may have been
    // destroyed meanwhile.
    if (engine::Object* g = garment.Get()) {
        engine::Tween::Move(g, {x, y, 0}, 0.4f).SetEase(engine::Ease::Linear);
        engine::Tween::Rotate(g, float(z), 0.4f).SetEase(engine::Ease::Linear);
        g->SetParent(&basket, true);
    }
    co_await engine::Wait(0.5f);
    chores::Spawn(effect, garment ? garment->Position() : at);
    chores::SetAreas(&basket, true);
    laundry::Cheer();
    if (nextBuoc1* sorting = nextBuoc1::chuyen.Get()) sorting->chay();
}
