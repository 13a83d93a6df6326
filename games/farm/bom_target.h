#pragma once
// BomTarget: the water pump's spot, and later the pump itself. The pump
// item set down on its own box makes the pump appear; in the watering stage
// its fill area (colliderActived) fills the can, and its body runs ("IsRun").
#include "games/farm/item_target.h"
#include "platform/core/handle.h"

namespace engine {
class ContactArea;
}

namespace com::wrenlet::mirel::farm {

class BomTarget : public ItemTarget {
    ENGINE_COMPONENT(BomTarget, ItemTarget)
public:
    engine::Handle<engine::Object> root;                  // the pump body
    engine::Handle<engine::Object> handEffect;
    engine::Handle<engine::ContactArea> colliderActived;  // where the can is filled

    void ActivedStraw() override;
    void SetAcitveItem(engine::Object* /*transform*/) override {}
    void ShowBomAnimation();
    void AnimationOff();
    // The box on this object that takes the pump item.
    engine::ContactArea* OwnBox() const;
};

} // namespace com::wrenlet::mirel::farm
