#include "games/laundry/phoi_do.h"

#include "games/laundry/laundry_common.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(LayQuanAoPhoi)
ENGINE_DEFINE_COMPONENT(NhanQuanAoPhoi)

int NhanQuanAoPhoi::tong = 0;

void LayQuanAoPhoi::Describe(engine::TypeBuilder<LayQuanAoPhoi>& t) { t.Field("hd", &LayQuanAoPhoi::hd); }

void LayQuanAoPhoi::OnStart() {
    backEase = engine::Ease::Linear;
    SpringBackItem::OnStart();
    engine::Object& o = GetObject();
    rotationStart_z = o.LocalRotation();
    scaleCurrent_x = o.LocalScale().x;
    scaleCurrent_y = o.LocalScale().y;
    scaleCurrent_z = 0;
}

void LayQuanAoPhoi::Picked() {
    laundry::GameSound(1);
    if (engine::Object* hint = hd.Get()) hint->SetActive(true);
    engine::Tween::LocalRotate(&GetObject(), 0, 0.3f).SetEase(engine::Ease::Linear);
    engine::Tween::Scale(&GetObject(), engine::Vec3{1, 1, 1}, 0.3f).SetEase(engine::Ease::Linear);
}

void LayQuanAoPhoi::OnPointerUp(const engine::PointerEvent& e) {
    if (isMove) laundry::GameSound(3);
    SpringBackItem::OnPointerUp(e);
}

void LayQuanAoPhoi::FlyingHome(float seconds) {
    engine::Tween::LocalRotate(&GetObject(), rotationStart_z, seconds).SetEase(engine::Ease::Linear);
    engine::Tween::Scale(&GetObject(), engine::Vec3{scaleCurrent_x, scaleCurrent_y, scaleCurrent_z}, seconds)
        .SetEase(engine::Ease::Linear);
}

void LayQuanAoPhoi::Home() {
    if (engine::Object* hint = hd.Get()) hint->SetActive(false);
}

void LayQuanAoPhoi::LetGo(bool released) {
    // Hung (destroyed) or hidden while held: its hint does not stay behind.
    if (!released)
        if (engine::Object* hint = hd.Get()) hint->SetActive(false);
}

void NhanQuanAoPhoi::Describe(engine::TypeBuilder<NhanQuanAoPhoi>& t) {
    t.Field("effect", &NhanQuanAoPhoi::effect).Field("mantiep", &NhanQuanAoPhoi::mantiep);
}

void NhanQuanAoPhoi::OnContactEnter(engine::ContactArea& other) {
    engine::Object& garment = other.GetObject();
    if (holds || garment.Tag() != laundry::kTagHang) return;
    // Already hung on another peg in this same step, or on its way out.
    if (!other.Enabled() || garment.DestroyQueued()) return;
    holds = true;
    laundry::SetAreas(&garment, false);
    laundry::Talk();
    laundry::Cheer();
    laundry::Spawn(effect, GetObject().Position());
    laundry::SetAreas(&GetObject(), false);
    engine::SpriteRenderer* mine = laundry::SpriteOf(&GetObject());
    engine::SpriteRenderer* theirs = laundry::SpriteOf(&garment);
    if (mine && theirs) {
        mine->SetSprite(theirs->sprite);
        mine->color = theirs->color;
    }
    GetWorld()->Destroy(&garment);
    if (++tong == kGarments) StartRoutine(nextLater());
}

engine::Routine NhanQuanAoPhoi::nextLater() {
    co_await engine::Wait(1);
    next();
}

void NhanQuanAoPhoi::next() {
    if (engine::Object* screen = mantiep.Get()) screen->SetActive(true);
}
