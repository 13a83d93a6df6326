/*
 * Implements four tools that clean by repeated contact instead of by a timed treatment. Each
 * contact handler filters by tag, reads the target's present scale or alpha, moves it one step
 * with a short tween and counts the target when it passes a limit. Progress lives in the targets
 * themselves, while the tools keep counters that run down to zero and, except for the leaf blower,
 * a CountedOnce list. The hose and the cloth have two jobs each, and their TryFinish waits until
 * both flags are set.
 */
#include "games/car/wash_tools.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/spiral_tween.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(ThoiLa)
ENGINE_DEFINE_COMPONENT(VoiNuoc)
ENGINE_DEFINE_COMPONENT(VoiNuocXa)
ENGINE_DEFINE_COMPONENT(KhanLau)

void ThoiLa::Describe(engine::TypeBuilder<ThoiLa>& t) {
    t.Field("m_Number", &ThoiLa::m_Number).Field("m_FinishAction", &ThoiLa::m_FinishAction).Field("m_FinishFX", &ThoiLa::m_FinishFX);
}
void VoiNuoc::Describe(engine::TypeBuilder<VoiNuoc>& t) {
    t.Field("m_MaxCount", &VoiNuoc::m_MaxCount).Field("m_OnFinish", &VoiNuoc::m_OnFinish).Field("m_CleanFX", &VoiNuoc::m_CleanFX);
}
void VoiNuocXa::Describe(engine::TypeBuilder<VoiNuocXa>& t) {
    t.Field("m_MaxCount", &VoiNuocXa::m_MaxCount)
        .Field("m_OnFinish", &VoiNuocXa::m_OnFinish)
        .Field("m_CleanFX", &VoiNuocXa::m_CleanFX)
        .Field("m_MinScale", &VoiNuocXa::m_MinScale);
}
void KhanLau::Describe(engine::TypeBuilder<KhanLau>& t) {
    t.Field("m_MaxCount", &KhanLau::m_MaxCount)
        .Field("numberNuoc", &KhanLau::numberNuoc)
        .Field("m_OnFinish", &KhanLau::m_OnFinish)
        .Field("m_CleanFX", &KhanLau::m_CleanFX)
        .Field("nextTime", &KhanLau::nextTime);
}

namespace {

bool TaggedAs(const engine::ContactArea& a, const char* tag) { return a.GetObject().Tag() == tag; }

// A missing look reads as scale 0. Rinse therefore takes a spot without foam as rinsed, and
// WipeDrop takes a drop without a look as gone. Only x is read, so looks are expected to scale
// evenly.
float LookScale(engine::Object* look) { return look ? look->LocalScale().x : 0.0f; }

void ScaleLinear(engine::Object* look, float to, float seconds) {
    if (look) engine::Tween::Scale(look, to, seconds).SetEase(engine::Ease::Linear);
}

} // namespace

bool CountedOnce::Has(const engine::Object& o) const {
    // Compares by address, so a handle that has gone empty matches nothing.
    return std::any_of(done.begin(), done.end(), [&o](const auto& h) { return h.Get() == &o; });
}

// ---- leaf blower ---------------------------------------------------------------

void ThoiLa::OnContactEnter(engine::ContactArea& other) {
    // With its area switched off below, a leaf is not met again, which is why this tool needs no
    // CountedOnce list.
    if (Finished() || !TaggedAs(other, "La")) return;
    engine::Object* leaf = &other.GetObject();
    car::SetArea(leaf, false);
    // The spiral moves a whole local position, so it turns the leaf's look
    // (its first child, when it has one) while the leaf flies to the left.
    engine::Object* look = leaf->ChildCount() > 0 ? leaf->Child(0) : leaf;
    engine::Tween::Spiral(look, kSpiralSeconds, {engine::SpiralMode::Expand, 0.3f, 1.2f, 0});
    engine::Tween::LocalMoveX(leaf, kFlyToX, kFlySeconds);
    // With m_Number 2 the first leaf leaves 1 and returns, and the second leaves 0 and finishes. A
    // start value of 0 or less finishes on the first leaf.
    if (--m_Number > 0) return;
    FinishAfter(0, [this] {
        if (m_FinishFX) GetWorld()->Instantiate(*m_FinishFX, engine::Vec3{0, 0, 0});
        m_FinishAction.Invoke();
    });
}

// ---- water tap -----------------------------------------------------------------

bool VoiNuoc::Wants(const engine::Object& target) const {
    return !Finished() && car::AreaOn(target) && !full.Has(target);
}

void VoiNuoc::OnContactEnter(engine::ContactArea& other) {
    if (Finished() || !TaggedAs(other, "GiotNuoc")) return;
    engine::Object* drop = &other.GetObject();
    engine::Object* look = car::DropLook(drop);
    m_CurrentTarget = drop;
    const float s = LookScale(look);
    // A drop that is already full is only tidied up: one that grew to 1.1 settles at 1, and
    // m_MaxCount is not touched.
    if (full.Has(*drop) || s > 1) {
        if (look) look->SetLocalScale(1.0f);
        car::SetArea(drop, false);
        car::SpawnAt(*this, m_CleanFX, drop);
        return;
    }
    // The test uses the size the tween is heading for, so the drop counts at the contact and not
    // 0.1 s later. From 0.5 it goes to 0.8, and the next contact takes it to 1.1 and counts it.
    const float grown = s + kGrow;
    ScaleLinear(look, grown, kGrowSeconds);
    if (grown < 1) return;
    full.Add(*drop);
    car::SpawnAt(*this, m_CleanFX, drop);
    if (--m_MaxCount > 0) return;
    FinishAfter(kFinishDelay, [this] {
        car::SetArea(&GetObject(), false);
        m_OnFinish.Invoke();
    });
}

// ---- rinse hose ----------------------------------------------------------------

bool VoiNuocXa::Wants(const engine::Object& target) const {
    if (Finished() || !car::AreaOn(target)) return false;
    // Stains share the single flag xoaBetBan, while soap spots are remembered one by one.
    if (target.Tag() == "VetBan") return !xoaBetBan;
    return !rinsed.Has(target);
}

void VoiNuocXa::OnContactEnter(engine::ContactArea& other) {
    if (Finished()) return;
    m_CurrentTarget.Reset();
    if (TaggedAs(other, "XaPhong")) Rinse(other.GetObject());
    else if (TaggedAs(other, "VetBan")) Wash(other.GetObject());
}

void VoiNuocXa::Rinse(engine::Object& spot) {
    m_CurrentTarget = &spot;
    engine::Object* foam = car::Foam(&spot);
    const float s = LookScale(foam);
    if (s <= m_MinScale) {
        if (foam) foam->SetLocalScale(0.0f);
        car::SetArea(&spot, false);
        car::SpawnAt(*this, m_CleanFX, &spot);
        CountSpot(spot); // a spot with hardly any foam is rinsed too
        return;
    }
    const float left = s - kRinse;
    ScaleLinear(foam, left, kRinseSeconds);
    if (left > m_MinScale) return;
    car::SpawnAt(*this, m_CleanFX, &spot);
    CountSpot(spot);
}

void VoiNuocXa::CountSpot(engine::Object& spot) {
    // Both branches of Rinse can reach this for the same spot, so a repeat must leave m_MaxCount
    // alone.
    if (rinsed.Has(spot)) return;
    rinsed.Add(spot);
    if (--m_MaxCount > 0) return;
    xoaNuoc = true;
    TryFinish();
}

// If each fade ends before the next contact, a stain at alpha 1 goes to 0.79, 0.58, 0.37 and 0.16.
// The fifth contact fades it to 0 without counting, and the sixth, starting at 0, counts as
// washed. A stain met at 0.34 fades to 0.13 and counts at once.
void VoiNuocXa::Wash(engine::Object& stain) {
    m_CurrentTarget = &stain;
    const float a = car::Alpha(&stain);
    bool washed;
    if (a <= 0.3f) {
        car::FadeTo(&stain, 0, kRinseSeconds, false);
        washed = a <= 0.1f;
    } else {
        car::FadeTo(&stain, a - kStainStep, kRinseSeconds, true);
        washed = a <= 0.35f;
        if (washed) car::SpawnAt(*this, m_CleanFX, &stain);
    }
    if (!washed) return;
    // There is no count of stains: the first one washed sets the flag.
    xoaBetBan = true;
    TryFinish();
}

void VoiNuocXa::TryFinish() {
    if (!xoaNuoc || !xoaBetBan) return;
    // Wash leaves the stain's area on, so the target whose contact completed the job is switched
    // off here.
    car::SetArea(m_CurrentTarget.Get(), false);
    FinishAfter(kFinishDelay, [this] {
        car::SetArea(&GetObject(), false);
        m_OnFinish.Invoke();
    });
}

// ---- cloth ---------------------------------------------------------------------

void KhanLau::OnStart() {
    // The flags are otherwise set only when a counter runs out, so a job with nothing to do has to
    // be marked done here or it would hold back the finish.
    if (m_MaxCount <= 0) finishSon = true;
    if (numberNuoc <= 0) finishGiotNuoc = true;
}

bool KhanLau::Wants(const engine::Object& target) const {
    return !Finished() && car::AreaOn(target) && !wiped.Has(target);
}

void KhanLau::OnContactStay(engine::ContactArea& other) {
    if (Finished()) return;
    const bool stain = TaggedAs(other, "VetSon"), drop = TaggedAs(other, "GiotNuoc");
    if (!stain && !drop) return;
    // curTime starts at 0, so the first contact step takes it below zero and works at once. Time
    // is used up only while a stain or a drop is touched, since contacts with other tags have
    // returned above.
    curTime -= GetWorld()->Time().fixedDeltaTime;
    if (curTime >= 0) return;
    curTime = nextTime;
    m_CurrentTarget = &other.GetObject();
    if (stain) WipeStain(other.GetObject());
    else WipeDrop(other.GetObject());
}

// A stain at 0.6 fades to 0.5 and then to 0.4; the third pass finds it at the limit, fades it to 0
// and counts it. The pass that reaches 0.4 does not count.
void KhanLau::WipeStain(engine::Object& stain) {
    const float a = car::Alpha(&stain);
    // Repeated fades by 0.1 land a hair above 0.4 in float: that is 0.4 too.
    if (a > kWipedAlpha + 1e-3f) {
        car::FadeTo(&stain, a - kStainStep, 0.2f, true);
        return;
    }
    car::FadeTo(&stain, 0, 0.1f, false);
    car::SetArea(&stain, false);
    car::SpawnAt(*this, m_CleanFX, &stain);
    if (wiped.Has(stain)) return;
    wiped.Add(stain);
    if (--m_MaxCount > 0) return;
    finishSon = true;
    TryFinish();
}

void KhanLau::WipeDrop(engine::Object& drop) {
    engine::Object* look = car::DropLook(&drop);
    // The clamp keeps the scale from turning negative: a drop at 1 goes to 0.7, 0.4 and 0.1, and
    // the fourth wipe would give -0.2 but stops at 0 and counts.
    const float left = std::max(0.0f, LookScale(look) - kShrink);
    ScaleLinear(look, left, 0.1f);
    if (left > 0) return;
    // Gone: it counts now, and only now.
    car::SetArea(&drop, false);
    car::SpawnAt(*this, m_CleanFX, &drop);
    if (wiped.Has(drop)) return;
    wiped.Add(drop);
    if (--numberNuoc > 0) return;
    finishGiotNuoc = true;
    TryFinish();
}

void KhanLau::TryFinish() {
    if (!finishSon || !finishGiotNuoc) return;
    FinishAfter(kFinishDelay, [this] {
        car::SetArea(&GetObject(), false);
        m_OnFinish.Invoke();
    });
}
