/*
 * Slides the two pairs of hands in and out and lets the child drag the right one. HandPair holds
 * the shared sequence: OnEnable registers the pair, records its resting place and starts batdau,
 * which raises the pair, then enables and unlocks the right hand. Each kind of pair supplies its
 * own static handle and start delay. KeoTayPhai takes its home from where it stands in OnStart, so
 * it must not start before its pair is up.
 */
#include "games/kitchen/hands.h"

#include <algorithm>

#include "games/chores/chores_steps.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(KeoTayPhai)
ENGINE_DEFINE_COMPONENT(HandPair)
ENGINE_DEFINE_COMPONENT(ControllerHand)
ENGINE_DEFINE_COMPONENT(ControllerHandruabat)

engine::Handle<KeoTayPhai> KeoTayPhai::tayphai;
engine::Handle<ControllerHand> ControllerHand::thutay;
engine::Handle<ControllerHandruabat> ControllerHandruabat::tayruabat;

// ---- KeoTayPhai

void KeoTayPhai::Describe(engine::TypeBuilder<KeoTayPhai>& t) {
    t.Field("posStart_x", &KeoTayPhai::posStart_x)
        .Field("posStart_y", &KeoTayPhai::posStart_y)
        .Field("posStart_z", &KeoTayPhai::posStart_z)
        .Field("keo", &KeoTayPhai::keo)
        .Field("targets", &KeoTayPhai::targets)
        .Field("tip", &KeoTayPhai::tip)
        .Operation("xong", [](KeoTayPhai& h) { h.xong(); })
        .Operation("tiep", [](KeoTayPhai& h) { h.tiep(); });
}

void KeoTayPhai::OnStart() {
    // The hand that started last is the one in use.
    tayphai = this;
    const engine::Vec3 p = GetObject().Position();
    posStart_x = p.x, posStart_y = p.y, posStart_z = p.z;
    toolkit::DragOptions options;
    options.tip = tip.Get();
    for (auto& target : targets)
        if (engine::Object* t = target.Get()) toolkit::NextTouch::Drag(*this, GetObject(), *t, options);
}

engine::Vec3 KeoTayPhai::HeldPosition(engine::Vec3 finger) const {
    // Only the height is capped: a finger at y = 2 holds the hand at 0.86, while one at -1 holds
    // it at -1.
    return {finger.x, std::min(finger.y, kTopY), kHeldDepth};
}

void KeoTayPhai::Pressed() { chores::PlayGame(0); }

void KeoTayPhai::Released(bool released) {
    if (!released) return;
    chores::PlayGame(2);
    GlideHome({posStart_x, posStart_y, posStart_z}, kHomeSeconds, engine::Ease::OutQuart);
}

void KeoTayPhai::xong() {
    chores::PlayGame(2);
    Lock();
    // A plain move rather than GlideHome, whose arrival makes the hand touchable again; here it
    // has to stay locked until tiep.
    engine::Tween::Move(&GetObject(), {posStart_x, posStart_y, posStart_z}, kHomeSeconds).SetEase(engine::Ease::OutQuart);
}

void KeoTayPhai::tiep() { Unlock(); }

// ---- the pairs

void HandPair::Describe(engine::TypeBuilder<HandPair>& t) {
    t.Field("posStart_x", &HandPair::posStart_x)
        .Field("posStart_y", &HandPair::posStart_y)
        .Field("posStart_z", &HandPair::posStart_z)
        .Field("tayphai", &HandPair::tayphai)
        .Operation("tayXuong", [](HandPair& h) { h.tayXuong(); })
        .Operation("tayLen", [](HandPair& h) { h.tayLen(); });
}

void ControllerHand::Describe(engine::TypeBuilder<ControllerHand>&) {}

void ControllerHandruabat::Describe(engine::TypeBuilder<ControllerHandruabat>& t) {
    t.Field("mutlau", &ControllerHandruabat::mutlau);
}

// Gives null when tayphai is unset or has no KeoTayPhai, so callers must check.
KeoTayPhai* HandPair::Hand() const { return tayphai ? tayphai->GetComponent<KeoTayPhai>() : nullptr; }

void HandPair::OnEnable() {
    // The resting place is read once, before the first slide. Read again on a later enable, it
    // could be the raised position, and tayXuong would no longer take the pair down.
    if (ran) return;
    ran = true;
    Register();
    const engine::Vec3 p = GetObject().Position();
    posStart_x = p.x, posStart_y = p.y, posStart_z = p.z;
    StartRoutine(batdau());
}

engine::Routine HandPair::batdau() {
    co_await engine::Wait(StartDelay());
    chores::PlayGame(1);
    HandPair::tayLen(); // the slide only: the washing pair's extras are for its returns

    // Slightly longer than the 1 s slide, so the hand has stopped moving before its OnStart
    // records the home position.
    co_await engine::Wait(kHandOverDelay);
    if (KeoTayPhai* hand = Hand()) {
        hand->SetEnabled(true);
        hand->tiep();
    }
}

// Moves the pair only; locking the right hand is left to xong.
void HandPair::tayXuong() {
    engine::Tween::Move(&GetObject(), {posStart_x, posStart_y, posStart_z}, kSlideSeconds).SetEase(engine::Ease::InOutQuart);
}

void HandPair::tayLen() { engine::Tween::Move(&GetObject(), {0, 0, 0}, kSlideSeconds).SetEase(engine::Ease::OutQuart); }

void ControllerHandruabat::tayLen() {
    HandPair::tayLen();
    chores::SetAudio(mutlau.Get(), false);
    chores::Show(mutlau, true);
    StartRoutine(batboxtay());
}

engine::Routine ControllerHandruabat::batboxtay() {
    // Equal to kSlideSeconds, so the hand is given back as the slide ends; change the two
    // together.
    co_await engine::Wait(1);
    if (KeoTayPhai* hand = Hand()) hand->tiep();
}
