/*
 * Runs the room's steps after one another, each switching on what the next one needs. The
 * character enables the toy bin and then the areas of the things to tidy. Later the spray's mist
 * raises the film's alpha until the cloth is shown, and the can's water raises the plant's alpha
 * until the next step switch is shown. In both pairs the alpha itself is the progress counter, the
 * held tool just shows or hides its stream, and the target destroys the tool when done, possibly
 * while it is still held.
 */
#include "games/livingroom/room_steps.h"

#include "games/drawing/drawn_final.h"
#include "games/chores/chores_steps.h"
#include "games/livingroom/tidy_toys.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(NhanVat2ra)
ENGINE_DEFINE_COMPONENT(KeoNuocLau)
ENGINE_DEFINE_COMPONENT(VetNuocLau)
ENGINE_DEFINE_COMPONENT(KeoBinhTuoiCay)
ENGINE_DEFINE_COMPONENT(CayTuoi)

namespace {

// An object without a sprite reads as 0, the same as one that is fully transparent.
float SpriteAlpha(const engine::Object& obj) {
    auto* sprite = obj.GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->color.a : 0;
}

// Raises the sprite's alpha by step; the value is kept as it is, past 1
// included (the plant counts with it).
float RaiseAlpha(engine::Object& obj, float step) {
    auto* sprite = obj.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return 0;
    sprite->color.a += step;
    return sprite->color.a;
}

void EnableBoard(engine::Object* obj) {
    if (!obj) return;
    if (auto* board = obj->GetComponent<DrawnFinal>()) board->SetEnabled(true);
}
} // namespace

// ---------------------------------------------------------------- NhanVat2ra

void NhanVat2ra::Describe(engine::TypeBuilder<NhanVat2ra>& t) {
    t.Field("quanao", &NhanVat2ra::quanao)
        .Field("thug", &NhanVat2ra::thug)
        .Field("hdlay", &NhanVat2ra::hdlay)
        .Field("postart_x", &NhanVat2ra::postart_x)
        .Field("postart_y", &NhanVat2ra::postart_y)
        .Field("postart_z", &NhanVat2ra::postart_z);
}

// Enabling can happen more than once; started keeps the entrance from running again.
void NhanVat2ra::OnEnable() {
    if (started) return;
    started = true;
    StartRoutine(next());
}

// The visit takes 5.8 s in all: in place at 0.5 s, bin enabled at 0.8 s, leaving at 2.8 s, things
// draggable at 3.8 s, then the hint and the character are removed.
engine::Routine NhanVat2ra::next() {
    engine::Object& me = GetObject();
    // Taken before the first move, since the character returns to this point on leaving.
    const engine::Vec3 start = me.Position();
    postart_x = start.x, postart_y = start.y, postart_z = start.z;
    engine::Tween::Move(&me, kInPlace, 0.5f).SetEase(engine::Ease::InOutBounce);
    co_await engine::Wait(0.5f);
    chores::CharacterLine(1);
    co_await engine::Wait(0.3f);
    // Enabling the component runs ThungDungDo::OnEnable, which starts the bin's own entrance.
    if (ThungDungDo* bin = thug ? thug->GetComponent<ThungDungDo>() : nullptr)
        bin->SetEnabled(true);
    else
        engine::LogWarning("NhanVat2ra " + me.Path() + ": thug has no ThungDungDo; no toy bin comes");
    co_await engine::Wait(2);
    engine::Tween::Move(&me, start, 0.5f).SetEase(engine::Ease::InOutBounce);
    co_await engine::Wait(1);
    chores::Show(hdlay, true);
    for (auto& item : quanao)
        chores::SetAreas(item.Get(), true);
    co_await engine::Wait(2);
    chores::DestroyIfSet(hdlay);
    // Last on purpose: the routine runs on this object, so no step may follow its removal.
    GetWorld()->Destroy(&me);
}

// ---------------------------------------------------------------- KeoNuocLau

void KeoNuocLau::Describe(engine::TypeBuilder<KeoNuocLau>& t) {
    t.Field("nuoc", &KeoNuocLau::nuoc).Field("hdkeo", &KeoNuocLau::hdkeo);
}

// The spray cannot be grabbed until BatBox switches the area on, so a press does not compete with
// the entrance tween.
void KeoNuocLau::OnCreate() { SetArea(false); }

void KeoNuocLau::OnEnable() {
    if (started) return;
    started = true;
    engine::Tween::Move(&GetObject(), kInPlace, 1).SetEase(engine::Ease::OutBounce);
    StartRoutine(BatBox());
}

engine::Routine KeoNuocLau::BatBox() {
    // The entrance takes 1 s, so the spray has rested for half a second before it can be taken.
    co_await engine::Wait(1.5f);
    SetArea(true);
    chores::Show(hdkeo, true);
}

void KeoNuocLau::Pressed() {
    chores::PlayGame(3);
    engine::Tween::LocalRotate(&GetObject(), 30, 0.3f).SetEase(engine::Ease::Linear); // it tilts to spray
    chores::SetAnimator(&GetObject(), true);
    chores::Show(nuoc, true);
    // The drag hint has done its work at the first press and does not come back.
    chores::DestroyIfSet(hdkeo);
}

void KeoNuocLau::Released(bool) {
    // The animator and mist stop before the check below, so they end even when the spray was
    // destroyed in the hand.
    chores::SetAnimator(&GetObject(), false);
    chores::Show(nuoc, false);
    if (GetObject().DestroyQueued()) return; // used up while held: nothing to stand up
    engine::Tween::LocalRotate(&GetObject(), 0, 0.3f).SetEase(engine::Ease::Linear);
}

// ---------------------------------------------------------------- VetNuocLau

void VetNuocLau::Describe(engine::TypeBuilder<VetNuocLau>& t) {
    t.Field("binhxit", &VetNuocLau::binhxit)
        .Field("effect", &VetNuocLau::effect)
        .Field("Khan", &VetNuocLau::Khan)
        .Field("bankinh", &VetNuocLau::bankinh);
}

float VetNuocLau::Alpha() const { return SpriteAlpha(GetObject()); }

// Each contact step with the mist adds 0.0075 to the film's alpha. From alpha 0 the film completes
// at step 134: 133 steps give 0.9975, which is not above 1, and the next gives 1.005. Without a
// sprite RaiseAlpha returns 0 and the film never completes.
void VetNuocLau::OnContactStay(engine::ContactArea& other) {
    // Once complete it stays complete: further steps in the same frame (or
    // before the spray is gone) must not play the reward again.
    if (done || other.GetObject().Name() != kMist) return;
    if (RaiseAlpha(GetObject(), kStep) <= 1) return;
    done = true;
    chores::DestroyIfSet(binhxit);
    chores::Spawn(effect, GetObject().Position());
    // Both the film and the glass are wiped next, so both boards are enabled before the cloth
    // appears.
    EnableBoard(&GetObject());
    EnableBoard(bankinh.Get());
    chores::Show(Khan, true);
    chores::Talk();
}

// ---------------------------------------------------------------- KeoBinhTuoiCay

void KeoBinhTuoiCay::Describe(engine::TypeBuilder<KeoBinhTuoiCay>& t) {
    t.Field("nuoc", &KeoBinhTuoiCay::nuoc).Field("mayquay", &KeoBinhTuoiCay::mayquay);
}

// A camera set in the scene is kept; otherwise the main camera is used, and with neither the view
// stays put while the can still comes in.
void KeoBinhTuoiCay::OnStart() {
    if (!mayquay)
        if (engine::Camera* cam = engine::Camera::Main()) mayquay = &cam->GetObject();
    if (engine::Object* cam = mayquay.Get()) engine::Tween::Move(cam, kCameraAtPlant, 1).SetEase(engine::Ease::Linear);
    chores::Talk();
    // Two full turns in 0.8 s, ending shortly before the 1 s move does.
    engine::Tween::LocalRotate(&GetObject(), -720, 0.8f).SetEase(engine::Ease::Linear);
    engine::Tween::Move(&GetObject(), kInPlace, 1).SetEase(engine::Ease::Linear);
}

// The offset is added in x and y, while z is fixed at 0 whatever depth the finger position
// carries.
engine::Vec3 KeoBinhTuoiCay::HeldPosition(engine::Vec3 finger) const {
    return {finger.x + offSet_x, finger.y + offSet_y, 0};
}

void KeoBinhTuoiCay::Pressed() {
    chores::PlayGame(3);
    engine::Tween::LocalRotate(&GetObject(), 0, 0.3f).SetEase(engine::Ease::Linear); // it tips to pour
    chores::Show(nuoc, true);
}

void KeoBinhTuoiCay::Released(bool) {
    // Done before the check below, so the water also stops when the plant has just destroyed the
    // can.
    chores::Show(nuoc, false);
    if (GetObject().DestroyQueued()) return; // the plant is done and the can goes
    chores::PlayGame(1);
    engine::Tween::LocalRotate(&GetObject(), 10, 0.3f).SetEase(engine::Ease::Linear); // it stands up
}

// ---------------------------------------------------------------- CayTuoi

void CayTuoi::Describe(engine::TypeBuilder<CayTuoi>& t) {
    t.Field("BinhTUoi", &CayTuoi::BinhTUoi)
        .Field("effect", &CayTuoi::effect)
        .Field("chuyenbuoc2", &CayTuoi::chuyenbuoc2)
        .Field("mayanh", &CayTuoi::mayanh);
}

float CayTuoi::Alpha() const { return SpriteAlpha(GetObject()); }

// Each contact step with the water adds 0.03. From alpha 0, step 99 gives about 2.97, below the
// limit of 2.985, and step 100 gives about 3 and completes the plant. Alpha runs past 1 here
// because it counts the watering.
void CayTuoi::OnContactStay(engine::ContactArea& other) {
    if (done || other.GetObject().Name() != kWater) return;
    // Done at the hundredth step: 100 x 0.03 adds up to 3 only within a
    // float's rounding, so half a step of slack decides it.
    if (RaiseAlpha(GetObject(), kStep) < kDoneAlpha - kStep / 2) return;
    // Set before the rewards, so further contact steps cannot repeat them while the can is still
    // going.
    done = true;
    chores::Spawn(effect, GetObject().Position());
    chores::DestroyIfSet(BinhTUoi);
    chores::Show(chuyenbuoc2, true);
    // The plant is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures would vanish with the temporary lambda at the end of this
    // statement, before the wait is over.
    StartRoutine([](CayTuoi* self) -> engine::Routine {
        co_await engine::Wait(0.9f);
        self->tramay();
    }(this));
}

// Undoes the pan made by KeoBinhTuoiCay::OnStart, with the same fallback to the main camera.
void CayTuoi::tramay() {
    if (!mayanh)
        if (engine::Camera* cam = engine::Camera::Main()) mayanh = &cam->GetObject();
    if (engine::Object* cam = mayanh.Get()) engine::Tween::Move(cam, kCameraHome, 1).SetEase(engine::Ease::Linear);
}
