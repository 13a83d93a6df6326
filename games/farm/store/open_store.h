#pragma once
// OpenStore: the shop button at the end of the farm. It pulses while it
// waits; a tap puts the farm away (hidden, not destroyed: the shop reads
// its harvest) and opens the shop.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class StoreManager;

class OpenStore : public engine::Component {
    ENGINE_COMPONENT(OpenStore, engine::Component)
public:
    engine::Handle<StoreManager> storeManager;

    void OnStart() override;
    void OnPointerDown(const engine::PointerEvent&) override { Open(); }
    void Open();
};

} // namespace com::wrenlet::mirel::farm
