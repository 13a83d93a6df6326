#include "games/bathroom/toilet.h"

#include "games/bathroom/bathroom_objects.h"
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
        .Field("hd", &KeoVim::hd)
        .Field("offSet_x", &KeoVim::offSet_x)
        .Field("offSet_y", &KeoVim::offSet_y);
}

void KeoVim::OnStart() { StartRoutine(batHd()); }

engine::Routine KeoVim::batHd() {
    co_await engine::Wait(0.5f);
    bathroom::Show(hd, true);
}

void KeoVim::OnPointerDown(const engine::PointerEvent& e) {
    engine::Object& bottle = GetObject();
    bathroom::GameSound(1);
    bathroom::SetAnimator(bottle, true);
    bathroom::Grip(bottle, e, offSet_x, offSet_y);
    engine::Tween::LocalRotate(&bottle, kPourAngle, 0.3f).SetEase(engine::Ease::Linear);
    bathroom::Show(nuoc, true);
    bathroom::Show(vatxoa, true);
    bathroom::Show(hd, false);
}

void KeoVim::OnPointerDrag(const engine::PointerEvent& e) {
    if (bathroom::AreaOn(GetObject())) bathroom::Carry(GetObject(), e, offSet_x, offSet_y);
}

void KeoVim::OnPointerUp(const engine::PointerEvent&) {
    if (!bathroom::AreaOn(GetObject())) return;
    bathroom::Show(nuoc, false);
    bathroom::SetAnimator(GetObject(), false);
    bathroom::Show(vatxoa, false);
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
    if (!vim || !bathroom::AreaOn(vim->GetObject())) return;
    toolkit::NextTouch::Drag(*this, vim->GetObject(), GetObject(), {.tip = vim->vatxoa.Get()});
    marked = true;
}

void PourIntoBowl::OnContactStay(engine::ContactArea& other) {
    KeoVim* vim = cleaner.Get();
    if (done || !vim || &other.GetObject() != vim->vatxoa.Get()) return;
    if (++poured < pourSteps) return;
    done = true;
    toolkit::NextTouch::Clear(*this);
    bathroom::GameSound(3);
    bathroom::TalkSound();
    bathroom::Cheer();
    bathroom::EffectAt(*GetWorld(), effect, GetObject().Position());
    bathroom::Show(next, true);
}

// ---- on to brushing

void sangCoBonCau::Describe(engine::TypeBuilder<sangCoBonCau>& t) {
    t.Field("vim", &sangCoBonCau::vim)
        .Field("NuocTay_", &sangCoBonCau::NuocTay_)
        .Field("banChai", &sangCoBonCau::banChai)
        .Field("nuocTay2", &sangCoBonCau::nuocTay2);
}

void sangCoBonCau::OnStart() {
    bathroom::Show(banChai, true);
    StartRoutine(batDau());
}

engine::Routine sangCoBonCau::batDau() {
    co_await engine::Wait(1);
    bathroom::Remove(vim);
    bathroom::Remove(NuocTay_);
    bathroom::Show(nuocTay2, true);
    if (engine::Object* brush = banChai.Get())
        engine::Tween::Move(brush, kBrushPlace, 0.5f).SetEase(engine::Ease::InOutBounce);
    co_await engine::Wait(1);
    GetWorld()->Destroy(&GetObject());
}

// ---- the toilet brush

void CsBanChai::Describe(engine::TypeBuilder<CsBanChai>& t) {
    t.Field("offSet_x", &CsBanChai::offSet_x)
        .Field("offSet_y", &CsBanChai::offSet_y)
        .Field("hdkeo", &CsBanChai::hdkeo)
        .Field("effect", &CsBanChai::effect)
        .Field("bowl", &CsBanChai::bowl);
}

void CsBanChai::OnStart() { StartRoutine(batdau()); }

engine::Routine CsBanChai::batdau() {
    co_await engine::Wait(kStartDelay);
    bathroom::SetAreas(GetObject(), true);
    bathroom::Show(hdkeo, true);
    if (engine::Object* b = bowl.Get()) toolkit::NextTouch::Drag(*this, GetObject(), *b, {.tip = effect.Get()});
}

void CsBanChai::OnPointerDown(const engine::PointerEvent& e) {
    bathroom::Grip(GetObject(), e, offSet_x, offSet_y);
    bathroom::Show(effect, true);
    bathroom::Remove(hdkeo);
}

void CsBanChai::OnPointerDrag(const engine::PointerEvent& e) { bathroom::Carry(GetObject(), e, offSet_x, offSet_y); }

void CsBanChai::OnPointerUp(const engine::PointerEvent&) { bathroom::Show(effect, false); }
