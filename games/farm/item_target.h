#pragma once
// ItemTarget: base of the farm's drop targets. A placed item calls
// ActivedStraw on the spot it was set down on; both operations do nothing
// here.
#include "platform/core/component.h"

namespace com::wrenlet::mirel::farm {

class ItemTarget : public engine::Component {
    ENGINE_COMPONENT(ItemTarget, engine::Component)
public:
    virtual void SetAcitveItem(engine::Object* /*dirtyItem*/) {}
    virtual void ActivedStraw() {}
};

} // namespace com::wrenlet::mirel::farm
