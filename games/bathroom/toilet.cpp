/*
 * Runs the toilet from cleaner to brush, each object starting the next by showing it. The held
 * bottle shows its stream, the bowl counts the physics steps in which that stream touches it, and
 * a full count shows the sangCoBonCau object. That one swaps the bottle for the brush and destroys
 * itself. The brush turns touchable after its own delay, and its foam shows only while it is held.
 */
#include "games/bathroom/toilet.h"

#include "games/bathroom/bathroom_objects.h"
#include "games/chores/chores_steps.h"
#include "games/drawing/drawn_final.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

ENGINE_DEFINE_COMPONENT(KeoVim)
ENGINE_DEFINE_COMPONENT(PourIntoBowl)
ENGINE_DEFINE_COMPONENT(sangCoBonCau)
ENGINE_DEFINE_COMPONENT(CsBanChai)

// ---- the toilet cleaner

void KeoVim::Describe(engine::TypeBuilder<KeoVim>& t) {
    t.Field("nuoc", &KeoVim::nuoc)
        .Field("vatxoa", &KeoVim::vatxoa)
        .Field("hd", &KeoVim::hd);
}

void KeoVim::OnStart() {
    // The bottle's first frame is what closes the floor stage, so the bottle must stay hidden
    // until the floor is done.
    bathroom::NextStage(bathroom::Stage::Floor);
    bathroom::Cheer();
    StartRoutine(batHd());
}

engine::Routine KeoVim::batHd() {
    co_await engine::Wait(0.5f);
    chores::Show(hd, true);
}

void KeoVim::Pressed() {
    engine::Object& bottle = GetObject();
    chores::PlayGame(1);
    chores::SetAnimator(&bottle, true);
    engine::Tween::LocalRotate(&bottle, kPourAngle, 0.3f).SetEase(engine::Ease::Linear);
    chores::Show(nuoc, true);
    // PourIntoBowl counts contact with this very object, so pouring counts only while the bottle
    // is held.
    chores::Show(vatxoa, true);
    chores::Show(hd, false);
}

void KeoVim::Released(bool) {
    chores::Show(nuoc, false);
    chores::SetAnimator(&GetObject(), false);
    chores::Show(vatxoa, false);
}

// ---- the cleaner poured into the bowl

void PourIntoBowl::Describe(engine::TypeBuilder<PourIntoBowl>& t) {
    t.Field("cleaner", &PourIntoBowl::cleaner)
        .Field("pourSteps", &PourIntoBowl::pourSteps)
        .Field("next", &PourIntoBowl::next)
        .Field("effect", &PourIntoBowl::effect)
        .Field("poured", &PourIntoBowl::poured);
}

void PourIntoBowl::OnUpdate() {
    if (done || marked) return;
    KeoVim* vim = cleaner.Get();
    // The mark waits until the bottle can be touched, and is then set just once.
    if (!vim || !vim->AreaOn()) return;
    toolkit::NextTouch::Drag(*this, vim->GetObject(), GetObject(), {.tip = vim->vatxoa.Get()});
    marked = true;
}

void PourIntoBowl::OnContactStay(engine::ContactArea& other) {
    KeoVim* vim = cleaner.Get();
    // Only the stream itself counts; the bottle's own body or another tool in the bowl does not.
    if (done || !vim || &other.GetObject() != vim->vatxoa.Get()) return;
    // The count survives a release: 40 steps, a pause and 20 more make the 60.
    if (!chores::CountUp(poured, pourSteps)) return;
    // The stream may stay in the bowl for further steps, and each would otherwise finish the stage
    // again.
    done = true;
    toolkit::NextTouch::Clear(*this);
    bathroom::NextStage(bathroom::Stage::Pour);
    chores::PlayGame(3);
    chores::Talk();
    bathroom::Cheer();
    chores::Spawn(effect, GetObject().Position());
    chores::Show(next, true);
}

// ---- on to brushing

void sangCoBonCau::Describe(engine::TypeBuilder<sangCoBonCau>& t) {
    t.Field("vim", &sangCoBonCau::vim)
        .Field("NuocTay_", &sangCoBonCau::NuocTay_)
        .Field("banChai", &sangCoBonCau::banChai)
        .Field("nuocTay2", &sangCoBonCau::nuocTay2);
}

void sangCoBonCau::OnStart() {
    // Shown at once, the brush begins its own two-second delay here. Its move below starts after 1
    // s and takes 0.5 s, so it is in place before it can be picked up.
    chores::Show(banChai, true);
    StartRoutine(batDau());
}

engine::Routine sangCoBonCau::batDau() {
    co_await engine::Wait(1);
    chores::DestroyIfSet(vim);
    chores::DestroyIfSet(NuocTay_);
    chores::Show(nuocTay2, true);
    if (engine::Object* brush = banChai.Get())
        engine::Tween::Move(brush, kBrushPlace, 0.5f).SetEase(engine::Ease::InOutBounce);
    // Leaves the half-second move time to end before this object goes.
    co_await engine::Wait(1);
    GetWorld()->Destroy(&GetObject());
}

// ---- the toilet brush

void CsBanChai::Describe(engine::TypeBuilder<CsBanChai>& t) {
    t.Field("hdkeo", &CsBanChai::hdkeo)
        .Field("effect", &CsBanChai::effect)
        .Field("bowl", &CsBanChai::bowl);
}

void CsBanChai::OnStart() { StartRoutine(batdau()); }

engine::Routine CsBanChai::batdau() {
    co_await engine::Wait(kStartDelay);
    SetArea(true);
    chores::Show(hdkeo, true);
    // The foam is the tip, as it does the wiping, and the drag ends on dirt still left in the
    // bowl.
    if (engine::Object* b = bowl.Get()) toolkit::NextTouch::Drag(*this, GetObject(), *b, {.tip = effect.Get(), .endOn = &DrawnFinal::DirtOn});
}

void CsBanChai::Pressed() {
    chores::Show(effect, true);
    chores::DestroyIfSet(hdkeo);
}

// Hiding the foam takes the board's pen away, so a brush that is let go does not clean.
void CsBanChai::Released(bool) { chores::Show(effect, false); }
