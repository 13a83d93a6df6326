#pragma once
// The four plot tools that share one behaviour: they slide in, wiggle while
// they wait, remember the plot step they touch and carry it out when the
// finger lets go; then they wait at their rest place for the next plot.
//   XengDao digging spade (DaoHo)   XengNap covering spade (NapDat)
//   MatTroi sun (ChieuNang)         TuiPhan fertiliser bag (BonPhan)
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "games/farm/touched_targets.h"
#include "platform/tween/sequence.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class ItemDrag;
class PlotStep;

class PlotTool : public engine::Component {
    ENGINE_COMPONENT(PlotTool, engine::Component)
public:
    engine::Vec3 moveForm; // off-screen
    engine::Vec3 moveTo;   // rest place on screen
    engine::Handle<ItemDrag> itemDrag;
    engine::Handle<engine::ContactArea> colliderActived;
    float wiggleDegrees = 2;  // the idle wiggle's rotation punch
    float pulseScale = 0;     // an extra scale punch in the wiggle (0: none)
    engine::Sequence sequence;
    engine::Handle<PlotStep> _target; // the step it would act on now

    void OnStart() override;
    void OnContactEnter(engine::ContactArea& other) override;
    void OnContactExit(engine::ContactArea& other) override;

    void Show();
    void Hiden();
    virtual void Stop();
    void StartDrag();
    void EndDrag() { RunIdleAnim(); }
    void StopDrag();
    void RunIdleAnim();
    void DefaultIdle();

protected:
    // The tool's kind of step whose own contact area is `area`, if any (a
    // bubble or a hint under the step is not the step).
    PlotStep* StepOf(engine::ContactArea& area) const;
    virtual PlotStep* StepOn(engine::Object& obj) const = 0;

private:
    TouchedTargets<PlotStep> touched;
    bool subscribed = false;
};

class XengDao : public PlotTool {
    ENGINE_COMPONENT(XengDao, PlotTool)
public:
    void Stop() override;

protected:
    PlotStep* StepOn(engine::Object& obj) const override;
};

class XengNap : public PlotTool {
    ENGINE_COMPONENT(XengNap, PlotTool)
protected:
    PlotStep* StepOn(engine::Object& obj) const override;
};

class MatTroi : public PlotTool {
    ENGINE_COMPONENT(MatTroi, PlotTool)
protected:
    PlotStep* StepOn(engine::Object& obj) const override;
};

class TuiPhan : public PlotTool {
    ENGINE_COMPONENT(TuiPhan, PlotTool)
protected:
    PlotStep* StepOn(engine::Object& obj) const override;
};

// The wiggle every waiting tool plays: after 1 s, forever, a 1 s pause and
// a rotation punch over 2 s (vibrato 3, elasticity 1).
engine::Sequence StartIdleWiggle(engine::Object& obj, float degrees, float pulseScale);

} // namespace com::wrenlet::mirel::farm
