#pragma once
// ChoresPressOnce: a thing the child presses once (a tap, a teddy, a
// button). It waits unarmed (bam false) until its stage arms it (Arm());
// the first press after that disarms it, switches its contact areas off and
// runs Pressed(). A press before the stage armed it, and any press after the
// first, does nothing. It is ready for the idle hint while armed.
#include "platform/core/component.h"
#include "toolkit/next_touch.h"

class ChoresPressOnce : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(ChoresPressOnce, engine::Component)

public:
    bool bam = false; // the press is taken now

    void OnPointerDown(const engine::PointerEvent& e) override;
    void Arm() { bam = true; }
    bool ReadyForTouch() const override { return bam; }

protected:
    virtual void Pressed() {}
};
