/*
 * Switches two groups of objects in opposite directions from one boolean; OnStart passes the
 * stored value through Set, so the objects agree with it from the start.
 */
#include "games/farm/bool_state_stand_in.h"

#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(BoolStateStandIn)
void BoolStateStandIn::Describe(engine::TypeBuilder<BoolStateStandIn>& t) {
    t.Field("parameter", &BoolStateStandIn::parameter)
        .Field("value", &BoolStateStandIn::value)
        .Field("whenOn", &BoolStateStandIn::whenOn)
        .Field("whenOff", &BoolStateStandIn::whenOff);
}

void BoolStateStandIn::Set(bool on) {
    value = on;
    for (auto& o : whenOn)
        if (o) o->SetActive(on);
    // Empty handles are skipped in both lists.
    for (auto& o : whenOff)
        if (o) o->SetActive(!on);
}

} // namespace com::wrenlet::mirel::farm
