/*
 * Runs a tool that treats its targets one at a time, and gives five tools their own work on a
 * target. Start-up trims the list and the count, then the per-frame update waits for the tool's
 * own area and calls the first target. A contact starts the Treat routine, which closes the work,
 * moves m_CurrentIndex on and either calls the next target or finishes. The flag working spans a
 * treatment from the touch to the end of the pause.
 */
#include "games/car/sequential_tool.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/render/render_codecs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(SequentialTool)
ENGINE_DEFINE_COMPONENT(BinhXit)
ENGINE_DEFINE_COMPONENT(MayHan)
ENGINE_DEFINE_COMPONENT(NuocTay)
ENGINE_DEFINE_COMPONENT(BongXaPhong)
ENGINE_DEFINE_COMPONENT(VoiHoi)

void SequentialTool::Describe(engine::TypeBuilder<SequentialTool>& t) {
    t.Field("m_MaxCount", &SequentialTool::m_MaxCount)
        .Field("m_OnFinish", &SequentialTool::m_OnFinish)
        .Field("m_FixTarget", &SequentialTool::m_FixTarget)
        .Field("m_CleanFX", &SequentialTool::m_CleanFX);
}
void BinhXit::Describe(engine::TypeBuilder<BinhXit>&) {}
void MayHan::Describe(engine::TypeBuilder<MayHan>&) {}
void NuocTay::Describe(engine::TypeBuilder<NuocTay>&) {}
void BongXaPhong::Describe(engine::TypeBuilder<BongXaPhong>&) {}
void VoiHoi::Describe(engine::TypeBuilder<VoiHoi>& t) { t.Field("m_Normal", &VoiHoi::m_Normal); }

void SequentialTool::OnStart() {
    const std::string name = Type().name + " on " + GetObject().Name();
    // remove_if keeps the order of the targets that are left. It has to run before the count
    // check: with three entries, one of them missing, and m_MaxCount 3, the list shrinks to 2 and
    // the count is then cut to 2.
    auto missing = std::remove_if(m_FixTarget.begin(), m_FixTarget.end(), [](auto& h) { return !h; });
    if (missing != m_FixTarget.end()) {
        engine::LogWarning(name + ": a target of m_FixTarget is missing; it is left out");
        m_FixTarget.erase(missing, m_FixTarget.end());
    }
    if (m_MaxCount > int(m_FixTarget.size())) {
        engine::LogWarning(name + ": m_MaxCount " + std::to_string(m_MaxCount) + " but " +
                           std::to_string(m_FixTarget.size()) + " targets; it treats those");
        m_MaxCount = int(m_FixTarget.size());
    }
    if (m_MaxCount < 1) {
        engine::LogError(name + ": nothing to treat; the tool finishes at once");
        // With called set, OnUpdate calls no target while the finish is pending.
        called = true;
        StartRoutine(FinishAfterDelay());
    }
}

void SequentialTool::OnUpdate() {
    if (called || !car::AreaOn(GetObject())) return;
    called = true;
    CallTarget(m_CurrentIndex);
}

engine::Object* SequentialTool::Target(int index) const {
    // Null outside the list, which no touched object can equal, so the callers compare without a
    // range check of their own.
    return index >= 0 && index < int(m_FixTarget.size()) ? m_FixTarget[size_t(index)].Get() : nullptr;
}

void SequentialTool::CallTarget(int index) {
    engine::Object* target = Target(index);
    car::SetArea(target, true);
    car::ShowChild(target, "Hand", true);
}

bool SequentialTool::Wants(const engine::Object& target) const {
    return !Finished() && !working && &target == Target(m_CurrentIndex) && car::AreaOn(target);
}

// m_MaxCount may be smaller than the list: with 2 of 5 to treat, index 2 still names a real target
// after the last treatment, and the m_MaxCount check turns its contact away.
void SequentialTool::OnContactEnter(engine::ContactArea& other) {
    engine::Object& touched = other.GetObject();
    const Rules rules = GetRules();
    if (Finished() || working || touched.Tag() != rules.tag) return;
    // Only the current target counts, whatever else has its area on.
    if (&touched != Target(m_CurrentIndex) || m_CurrentIndex >= m_MaxCount) return;
    working = true;
    m_CurrentTarget = &touched;
    car::ShowChild(&touched, "Hand", false);
    car::ShowChild(&touched, rules.workAnimation, true);
    Work(touched);
    car::SetArea(&touched, false);
    StartRoutine(Treat(&touched));
}

engine::Routine SequentialTool::Treat(engine::Object* target) {
    // The target may go away during the wait, so it is asked for again afterwards. Without it the
    // end effects are skipped, but the index still advances.
    engine::Handle<engine::Object> treated(target);
    co_await engine::Wait(kWorkSeconds);
    if (engine::Object* t = treated.Get()) {
        car::ShowChild(t, GetRules().workAnimation, false);
        AtEnd(*t);
        car::SpawnAt(*this, m_CleanFX, t);
    }
    co_await engine::Wait(kPauseSeconds);
    // working drops only after the index has moved, so the treated target is not taken again. With
    // m_MaxCount 2 the index goes from 0 to 1 and calls target 1, then from 1 to 2 and finishes.
    ++m_CurrentIndex;
    working = false;
    if (m_CurrentIndex >= m_MaxCount) co_await FinishAfterDelay();
    else CallTarget(m_CurrentIndex);
}

engine::Routine SequentialTool::FinishAfterDelay() {
    co_await engine::Wait(kFinishDelay);
    if (!MarkFinished()) co_return;
    if (GetRules().finishDisablesTarget) car::SetArea(m_CurrentTarget.Get(), false);
    car::SetArea(&GetObject(), false);
    m_OnFinish.Invoke();
}

void BinhXit::Work(engine::Object& target) { car::FadeTo(&target, 0, kWorkSeconds, true); }
void MayHan::Work(engine::Object& target) { car::FadeTo(&target, 0, kWorkSeconds, true); }
// KhanLau wipes a stain off from about this alpha down, so a higher kFadedAlpha would cost the
// cloth extra passes.
void NuocTay::Work(engine::Object& target) { car::FadeTo(&target, kFadedAlpha, kWorkSeconds, true); }

void BongXaPhong::Work(engine::Object& target) {
    if (engine::Object* foam = car::Foam(&target)) engine::Tween::Scale(foam, 1.0f, kWorkSeconds);
}

void VoiHoi::Work(engine::Object& target) {
    engine::Tween::PunchScale(&target, {0.1f, 0.1f, 0.1f}, 1, 1, 1).SetLoops(5).SetEase(engine::Ease::InBack);
}

void VoiHoi::AtEnd(engine::Object& target) {
    if (engine::SpriteRenderer* tyre = car::OwnSprite(&target)) tyre->SetSprite(m_Normal);
}
