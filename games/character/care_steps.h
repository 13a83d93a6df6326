#pragma once
// CareSteps: the order of the face-care mode. Each CareStep names a tool and
// the target it is for; the steps come one at a time: the step's tool
// appears in the bar (the others are put away), its target is opened, and
// the hint marks the drag from one to the other (or the tap, for a button).
// When the target has taken the tool as often as the step asks, the girl is
// happy, the tool is put away and the next step comes. After the last one
// the mode fades to nextMode.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

class GirlActions;

class CareStep : public engine::Component {
    ENGINE_COMPONENT(CareStep, engine::Component)
public:
    engine::Handle<engine::Object> tool;   // what the child uses
    engine::Handle<engine::Object> target; // what it is for (a care target)
    engine::Handle<engine::Object> reveal; // shown with the step (a panel of buttons)
    int reactions = 1;      // the target's count of uses that ends the step
    bool showTool = true;   // false: the tool appears by itself (the shower head)
    bool enableTool = true; // false: the tool switches its drag on itself
    bool openTarget = true; // false: the target opens by itself
    bool putOn = false;     // the tool stays on the girl: it goes the moment it is used
    bool tap = false;       // the tool is tapped (a button), not carried
};

class CareSteps : public engine::Component {
    ENGINE_COMPONENT(CareSteps, engine::Component)
public:
    std::vector<engine::Handle<CareStep>> steps;
    engine::Handle<GirlActions> girl;
    engine::Handle<engine::SpriteRenderer> loading;
    engine::Handle<engine::Object> nextMode;
    float stepPause = 1; // seconds between a step's end and the next one
    float finishPause = 2;

    void OnCreate() override;
    void OnStart() override;

    int Current() const { return current; } // the step under way; steps.size() once all are done

private:
    engine::Routine Play();
    void Begin(CareStep& step);
    bool Done(const CareStep& step) const;
    int current = 0;
};

} // namespace com::wrenlet::mirel::dance
