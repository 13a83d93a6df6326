#pragma once
// PlotStep: what the five tool steps of a plot share (dig, cover, water,
// sunshine, fertilise). Init arms the step; Actived, called by the tool
// released over the step's area, runs the step's routine once: it switches
// the area off, hides the bubble and the hint, plays the working animation,
// marks the step done and reports to the farm controller. Every later
// Actived is ignored, whatever the tools remember.
#include "games/farm/item_target.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class OdatController;
class TextBox;

class PlotStep : public ItemTarget, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(PlotStep, ItemTarget)
public:
    engine::Handle<TextBox> textBox;
    engine::Handle<engine::Object> handEffect;
    engine::Handle<engine::ContactArea> area;          // named per step in scene data
    engine::Handle<engine::Object> activedAnimation;   // named per step in scene data
    engine::Handle<OdatController> odatController;     // found among the parents
    bool isDone = false;
    bool armed = false;
    bool started = false;

    virtual void Init();
    void Actived();
    bool IsDone() const { return isDone; }
    // The plot this step belongs to.
    OdatController* Plot();
    // A tool brought now would carry the step out: armed, not started.
    bool ReadyForTouch() const override { return armed && !started; }

protected:
    virtual engine::Routine Play() = 0;
    // The opening every step routine shares.
    void BeginWork();
    void ShowWork(bool on);
};

} // namespace com::wrenlet::mirel::farm
