/*
 * Adds up contact time with tagged items and turns it into shrink steps until the scale is used
 * up. OnContactStay does the counting, at most once between two calls of OnPhysicsStep, and starts
 * DoneSequence a single time through `done`.
 */
#include "toolkit/drag/action_step.h"

#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(ActionStep)

void ActionStep::Describe(engine::TypeBuilder<ActionStep>& t) {
    t.Field("m_OnNextStep", &ActionStep::m_OnNextStep)
        .Field("m_FXFinishPB", &ActionStep::m_FXFinishPB)
        .Field("m_Scale", &ActionStep::m_Scale)
        .Field("m_ChangleScale", &ActionStep::m_ChangleScale);
}

void ActionStep::OnContactEnter(engine::ContactArea& other) {
    if (other.GetObject().Tag() != kItemTag) return;
    engine::Object& self = GetObject();
    if (self.ChildCount() > 0) self.Child(0)->SetActive(false);
}

void ActionStep::OnContactStay(engine::ContactArea& other) {
    if (done || rubbedThisStep || m_ChangleScale < 0 || other.GetObject().Tag() != kItemTag) return;
    rubbedThisStep = true;
    time += GetWorld()->Time().fixedDeltaTime;
    if (time > kStepSeconds) {
        // Time beyond the limit is dropped, not carried over: a total of 0.31 restarts from 0, not
        // from 0.01.
        time = 0;
        // The field changes at once while the tween follows, so the test below uses the target
        // scale and not the visible one.
        m_ChangleScale -= kShrinkStep;
        engine::Tween::Scale(&GetObject(), m_ChangleScale, kShrinkSeconds).SetEase(engine::Ease::OutSine);
    }
    if (m_ChangleScale <= 0) {
        done = true;
        StartRoutine(DoneSequence());
    }
}

engine::Routine ActionStep::DoneSequence() {
    engine::Object& self = GetObject();
    for (auto* area : self.GetComponents<engine::ContactArea>()) area->SetEnabled(false);
    co_await engine::Wait(kDoneDelay);
    if (m_FXFinishPB) GetWorld()->Instantiate(*m_FXFinishPB, self.Position());
    // Handlers run before the target hides, so they still find it active.
    m_OnNextStep.Invoke();
    self.SetActive(false);
}
