#pragma once
// ActionStep: a target that a drag item wears away (a stain the sponge rubs
// off). While an object tagged "ItemDrag" touches it, contact time adds up;
// every 0.3 s of it the target shrinks by 0.05 of its size (a 0.3 s OutSine
// tween), so from m_ChangleScale 1 it takes 20 steps, at least 6 s of
// rubbing. Used up, its area goes off, and 1 s later a copy of m_FXFinishPB
// appears where it is, m_OnNextStep fires (usually the item's Finish) and
// the target hides. The first touch hides its first child (a hint marker).
//
// Contact time is counted once per physics step however many items or areas
// touch at once (two sponges do not rub twice as fast), and the done
// sequence runs once. Contact that stops keeps the shrink and the time
// gathered so far.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class ActionStep : public engine::Component {
    ENGINE_COMPONENT(ActionStep, engine::Component)

public:
    static constexpr const char* kItemTag = "ItemDrag";
    static constexpr float kStepSeconds = 0.3f;
    static constexpr float kShrinkStep = 0.05f;
    static constexpr float kShrinkSeconds = 0.3f;
    static constexpr float kDoneDelay = 1;

    engine::Event<> m_OnNextStep;
    engine::TemplateRef m_FXFinishPB;
    float m_Scale = 1;        // held for the scenes; not read
    float m_ChangleScale = 1; // current uniform scale
    float time = 0;           // contact seconds since the last shrink

    void OnPhysicsStep() override { rubbedThisStep = false; }
    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactStay(engine::ContactArea& other) override;

    bool IsDone() const { return done; }

private:
    engine::Routine DoneSequence();
    bool rubbedThisStep = false;
    bool done = false;
};
