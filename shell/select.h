#pragma once
// Select: the activity list's entrance. Its buttons pop in one after the
// other, 0.3 s apart, each with a pop sound, and each takes presses and
// starts its animation as it pops in (none shows greyed, as if locked). It also marks the list as visited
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
    static void Switch(engine::Object& button);
    engine::Routine MarkVisited();
};
