#pragma once
// BoolStateStandIn: one named boolean of a state machine shown as objects:
// whenOn are shown while it is true, whenOff while it is false (a lid open
// or shut, the pump's water running or not).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class BoolStateStandIn : public engine::Component {
    ENGINE_COMPONENT(BoolStateStandIn, engine::Component)
public:
    std::string parameter;
    bool value = false;
    std::vector<engine::Handle<engine::Object>> whenOn;
    std::vector<engine::Handle<engine::Object>> whenOff;

    void Set(bool on);
    void OnStart() override { Set(value); }
};

} // namespace com::wrenlet::mirel::farm
