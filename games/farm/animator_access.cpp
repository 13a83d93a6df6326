#include "games/farm/animator_access.h"

#include "games/farm/bool_state_stand_in.h"

namespace com::wrenlet::mirel::farm {

void AnimatorAccess::SetBool(engine::Object* obj, const std::string& name, bool value) {
    if (!obj) return;
    for (auto* s : obj->GetComponents<BoolStateStandIn>())
        if (s->parameter == name) s->Set(value);
}

bool AnimatorAccess::GetBool(const engine::Object* obj, const std::string& name) {
    if (!obj) return false;
    for (auto* s : obj->GetComponents<BoolStateStandIn>())
        if (s->parameter == name) return s->value;
    return false;
}

} // namespace com::wrenlet::mirel::farm
