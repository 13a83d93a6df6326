#pragma once
// CaoDatItem: a marker on the soil patch's objects; it has no behaviour.
#include "platform/core/component.h"

namespace com::wrenlet::mirel::farm {

class CaoDatItem : public engine::Component {
    ENGINE_COMPONENT(CaoDatItem, engine::Component)
};

} // namespace com::wrenlet::mirel::farm
