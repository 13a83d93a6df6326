#pragma once
// berachao (the character comes out to greet): the kitchen's first stage,
// on the greeting character (it carries NVC). Activated, it walks in to
// (3.17, -0.48) in 1 s; 1 s in it says hello and reacts; 2 s in the hint hd
// shows (and stays); 4 s in it walks out to (6.43, -0.48) in 1 s; 5 s in
// the dirty bowls (bat) become touchable.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class berachao : public engine::Component {
    ENGINE_COMPONENT(berachao, engine::Component)

public:
    std::vector<engine::Handle<engine::Object>> bat; // the dirty bowls
    engine::Handle<engine::Object> hd;               // hint shown after the greeting

    void OnEnable() override;

private:
    engine::Routine next();
    bool ran = false;
};
