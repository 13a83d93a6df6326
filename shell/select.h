#pragma once
// Select: the activity list's entrance. Its buttons pop in one after the
// other, 0.3 s apart, each with a pop sound; once the last is in, all of them
// take presses and start their animation. It also marks the list as visited
// ("AutoShowPanel") at the end of its first frame, after the scroller has
// read it. Buttons hidden because their activity is not offered are skipped.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class Select : public engine::Component {
    ENGINE_COMPONENT(Select, engine::Component)

public:
    std::vector<engine::Handle<engine::Object>> btPhog; // in pop-in order

    void OnStart() override;

private:
    engine::Routine PopIn();
    engine::Routine MarkVisited();
};
