#pragma once
// Shit: a dropping. The scoop (tagged "Xeng") touching it is put away and
// the dropping is scooped: animXuc shows the scooping for 2 s, then a clean
// effect, the dropping goes and its bag (NextTuiRac, not a child of the
// dropping) appears. A dropping is scooped once; other tools do nothing.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

class Shit : public engine::Component {
    ENGINE_COMPONENT(Shit, engine::Component)

public:
    static constexpr float kScoopSeconds = 2;

    engine::Handle<engine::Object> animXuc;
    engine::Handle<engine::Object> NextTuiRac;

    void OnContactEnter(engine::ContactArea& other) override;
    bool Scooped() const { return scooped; }

private:
    engine::Routine Scoop();
    bool scooped = false;
};
