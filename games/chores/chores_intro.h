#pragma once
// ChoresIntro: the start of an interactive object in a chores stage. When
// its object is activated (once), it waits `delay` seconds, shows its hint
// hd (optional), switches on the object's contact areas and fires onReady.
// Scene data places it beside the object's own behaviour:
//   {"type": "ChoresIntro", "delay": 1.5, "hd": "Stage/Hand"}
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class ChoresIntro : public engine::Component {
    ENGINE_COMPONENT(ChoresIntro, engine::Component)

public:
    float delay = 1;
    engine::Handle<engine::Object> hd; // the pointing hand; may be none
    engine::Event<> onReady;

    void OnEnable() override;

private:
    engine::Routine Run();
    bool ran = false;
};
