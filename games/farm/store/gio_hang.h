#pragma once
// GioHang: the shop's cart. It rolls in full of this game's harvest; each
// tap makes it bounce, and the first tap sends its load to the shelves
// (OnClick) with a burst of hearts.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class GioHang : public engine::Component {
    ENGINE_COMPONENT(GioHang, engine::Component)
public:
    static constexpr float kRollSeconds = 1;

    engine::Vec3 moveFrom; // held; the scene puts the cart there
    engine::Vec3 moveTo;   // where it stops (world)
    engine::Handle<engine::Object> handEffect;
    engine::Handle<engine::ContactArea> colliderActived;
    engine::Event<> OnClick;
    bool hasActived = false;

    void OnPointerDown(const engine::PointerEvent&) override { PlayAnim(); }

    void Show();
    // A tap on the cart.
    void PlayAnim();
};

} // namespace com::wrenlet::mirel::farm
