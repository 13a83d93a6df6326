/*
 * Turns contact between hand-held props and dishes into progress, and a press on a tap into a
 * timed rinse. XitBot and Chen share a pattern: contact enter starts sound and foam, contact stay
 * raises Count, and reaching the limit brings on the next object. TapBox holds the common
 * sequence, from OnEnable through tiep to Pressed and tatnuoc, while its subclasses supply the
 * water time, an optional step at the press and the ending.
 */
#include "games/kitchen/washing.h"

#include <algorithm>

#include "games/chores/chores_steps.h"
#include "games/kitchen/hands.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"

ENGINE_DEFINE_COMPONENT(XitBot)
ENGINE_DEFINE_COMPONENT(Chen)
ENGINE_DEFINE_COMPONENT(TapBox)
ENGINE_DEFINE_COMPONENT(BoxBatNuoc)
ENGINE_DEFINE_COMPONENT(BoxBatNuocDiaVuong)

namespace {
// Contacts are told apart by object name, so these strings must match the scene's names exactly;
// other objects are ignored.
constexpr const char* kBottle = "ChaiDau";
constexpr const char* kSponge = "Mutlau";

KeoTayPhai* RightHand() { return KeoTayPhai::tayphai.Get(); }
} // namespace

// ---- XitBot

void XitBot::Describe(engine::TypeBuilder<XitBot>& t) {
    t.Field("bot", &XitBot::bot)
        .Field("tayxitbot", &XitBot::tayxitbot)
        .Field("tayruabat", &XitBot::tayruabat)
        .Field("chenlay", &XitBot::chenlay)
        .Field("Count", &XitBot::Count)
        .Field("effect", &XitBot::effect);
}

void XitBot::OnContactEnter(engine::ContactArea& other) {
    engine::Object& bottle = other.GetObject();
    // Once Count has reached kSteps, a new touch must not restart the sound and wobble, because
    // the soap stage is already ending.
    if (bottle.Name() != kBottle || Count >= kSteps) return;
    chores::SetAudio(&GetObject(), true);
    chores::SetAnimator(&bottle, true);
    chores::Show(bot, true);
}

void XitBot::OnContactStay(engine::ContactArea& other) {
    engine::Object& bottle = other.GetObject();
    // CountUp must report true for a single step, because everything below, including the start of
    // buoc2, would otherwise run again.
    if (bottle.Name() != kBottle || !chores::CountUp(Count, kSteps)) return;
    engine::Log("KitChen: the soap is on the bowl");
    chores::Spawn(effect, GetObject().Position());
    chores::Talk();
    chores::SetAudio(&GetObject(), false);
    chores::SetAreas(&bottle, false);
    chores::SetAnimator(&bottle, false);
    if (KeoTayPhai* hand = RightHand()) hand->xong();
    StartRoutine(buoc2());
}

void XitBot::OnContactExit(engine::ContactArea& other) {
    engine::Object& bottle = other.GetObject();
    if (bottle.Name() != kBottle) return;
    chores::SetAudio(&GetObject(), false);
    StartRoutine(tatAni(&bottle));
}

// The bottle is passed as a handle and looked up only after the wait, since it may be gone by
// then.
engine::Routine XitBot::tatAni(engine::Handle<engine::Object> bottle) {
    co_await engine::Wait(0.2f);
    chores::SetAnimator(bottle.Get(), false);
}

// The washing pair comes before the soap stage goes, so the hand-over does
// not hang on this bowl outliving its own removal.
engine::Routine XitBot::buoc2() {
    co_await engine::Wait(1);
    if (ControllerHand* pair = ControllerHand::thutay.Get()) pair->tayXuong();
    co_await engine::Wait(1);
    chores::Show(tayruabat, true);
    chores::DestroyIfSet(chenlay);
    chores::DestroyIfSet(tayxitbot);
}

// ---- Chen

void Chen::Describe(engine::TypeBuilder<Chen>& t) {
    t.Field("bot", &Chen::bot)
        .Field("scrubSteps", &Chen::scrubSteps)
        .Field("Count", &Chen::Count)
        .Field("tiep", &Chen::tiep)
        .Field("ban", &Chen::ban);
}

void Chen::OnContactEnter(engine::ContactArea& other) {
    if (other.GetObject().Name() != kSponge) return;
    chores::SetAudio(&other.GetObject(), true);
    chores::Show(bot, true);
}

void Chen::OnContactStay(engine::ContactArea& other) {
    if (other.GetObject().Name() != kSponge) return;
    const bool clean = chores::CountUp(Count, scrubSteps);
    // The dirt's alpha is the share of rubbing still to do: at Count 30 of 75 it is 1 - 0.4 = 0.6.
    // The inner max avoids dividing by zero when scrubSteps is 0, and the outer one keeps alpha
    // from going negative.
    if (engine::Object* dirt = ban.Get())
        if (auto* sprite = dirt->GetComponent<engine::SpriteRenderer>())
            sprite->SetAlpha(std::max(0.0f, 1.0f - float(Count) / float(std::max(1, scrubSteps))));
    if (clean) {
        engine::Log("KitChen: " + GetObject().Name() + " is scrubbed");
        chores::Show(tiep, true);
    }
}

void Chen::OnContactExit(engine::ContactArea& other) {
    if (other.GetObject().Name() == kSponge) chores::SetAudio(&other.GetObject(), false);
}

// ---- tap boxes

void TapBox::Describe(engine::TypeBuilder<TapBox>& t) {
    t.Field("hd", &TapBox::hd)
        .Field("van", &TapBox::van)
        .Field("nuoc", &TapBox::nuoc)
        .Field("botxaphong", &TapBox::botxaphong)
        .Field("effect", &TapBox::effect);
}

void BoxBatNuoc::Describe(engine::TypeBuilder<BoxBatNuoc>& t) {
    t.Field("batban", &BoxBatNuoc::batban).Field("battrentay", &BoxBatNuoc::battrentay).Field("chensach", &BoxBatNuoc::chensach);
}

void BoxBatNuocDiaVuong::Describe(engine::TypeBuilder<BoxBatNuocDiaVuong>& t) {
    t.Field("buoctiep", &BoxBatNuocDiaVuong::buoctiep);
}

void TapBox::OnEnable() {
    if (ran) return;
    ran = true;
    StartRoutine(tiep());
}

void TapBox::Valve(const char* trigger) {
    if (!van) return;
    if (auto* a = van->GetComponent<engine::Animator>()) a->SetTrigger(trigger);
}

// The hand stays locked for 1 s between xong and tiep, and the box is armed only after the hint
// has gone, 1.5 s after activation.
engine::Routine TapBox::tiep() {
    chores::Talk();
    if (KeoTayPhai* hand = RightHand()) hand->xong();
    co_await engine::Wait(0.5f);
    chores::Show(hd, true);
    co_await engine::Wait(0.5f);
    if (KeoTayPhai* hand = RightHand()) hand->tiep();
    Valve("huongdan");
    co_await engine::Wait(0.5f);
    chores::Show(hd, false);
    Arm();
    toolkit::NextTouch::Tap(*this, GetObject());
}

void TapBox::Pressed() {
    toolkit::NextTouch::Clear(*this);
    AtPress();
    Valve("monuoc");
    chores::Show(nuoc, true);
    if (botxaphong)
        if (auto* foam = botxaphong->GetComponent<engine::ParticleEmitter>()) foam->StopLooping();
    StartRoutine(tatnuoc());
}

// Pauses of 0.5, 0.5 and 1 s follow the water time, so AfterRinse begins 6 s after the press for
// BoxBatNuoc (4 s of water) and 5 s after it for BoxBatNuocDiaVuong (3 s).
engine::Routine TapBox::tatnuoc() {
    co_await engine::Wait(WaterSeconds());
    Valve("dongnuoc");
    co_await engine::Wait(0.5f);
    chores::Show(nuoc, false);
    if (engine::Object* foam = botxaphong.Get()) chores::Spawn(effect, foam->Position());
    chores::Talk();
    co_await engine::Wait(0.5f);
    if (ControllerHandruabat* pair = ControllerHandruabat::tayruabat.Get()) pair->tayXuong();
    co_await engine::Wait(1);
    co_await AfterRinse();
}

// Destroying this box comes last since the routine runs on it; the hands are raised only once
// battrentay has replaced the rinsed dish.
engine::Routine BoxBatNuoc::AfterRinse() {
    chores::DestroyIfSet(chensach);
    chores::Show(battrentay, true);
    chores::DestroyIfSet(batban);
    if (ControllerHandruabat* pair = ControllerHandruabat::tayruabat.Get()) pair->tayLen();
    co_await engine::Wait(0.5f);
    GetWorld()->Destroy(&GetObject());
}

void BoxBatNuocDiaVuong::AtPress() {
    if (KeoTayPhai* hand = RightHand()) hand->xong();
}

engine::Routine BoxBatNuocDiaVuong::AfterRinse() {
    engine::Log("KitChen: the dishes are washed");
    chores::Show(buoctiep, true);
    // Nothing is awaited here, so co_return is what makes this function a coroutine, as its
    // Routine return type needs.
    co_return;
}
