#pragma once
// RestHint: a hint hand shown exactly while something can be taken: a drag
// item that is enabled, not held, not gliding back and with its area live,
// and/or an object (the seed bar) that has stopped sliding. A child sees what
// to take next, and never a hand on something that would not react.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class ItemDrag;

class RestHint : public engine::Component {
    ENGINE_COMPONENT(RestHint, engine::Component)
public:
    engine::Handle<ItemDrag> item;          // the object's own when empty
    engine::Handle<engine::Object> settle;  // also wait for this object to stand still
    engine::Handle<engine::Object> hand;    // the hint (not this object)

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    bool Usable() const;
};

} // namespace com::wrenlet::mirel::farm
