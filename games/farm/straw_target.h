#pragma once
// StrawTarget: the scarecrow's spot. The scarecrow item set down on it makes
// the standing scarecrow appear with a bounce.
#include "games/farm/item_target.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class StrawTarget : public ItemTarget {
    ENGINE_COMPONENT(StrawTarget, ItemTarget)
public:
    engine::Handle<engine::Object> rootStraw; // the standing scarecrow

    void ActivedStraw() override;
    void SetAcitveItem(engine::Object* transform) override;
};

} // namespace com::wrenlet::mirel::farm
