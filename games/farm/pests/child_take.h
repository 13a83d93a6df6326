#pragma once
// ChildTake: the tip of the tweezers or the net. It passes the areas its
// own area starts touching to the tool (OnChildTriggerEnter2D); while it is
// disabled it passes nothing.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class ChildTake : public engine::Component {
    ENGINE_COMPONENT(ChildTake, engine::Component)
public:
    engine::Event<engine::ContactArea*> OnChildTriggerEnter2D;

    void OnContactEnter(engine::ContactArea& other) override { OnChildTriggerEnter2D.Invoke(&other); }
};

} // namespace com::wrenlet::mirel::farm
