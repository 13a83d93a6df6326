/*
 * Looks up the Animator on the object at each call; with a null object or no Animator, setting
 * does nothing and getting returns false.
 */
#include "games/farm/animator_access.h"

#include "platform/anim/animator.h"

namespace com::wrenlet::mirel::farm {

void AnimatorAccess::SetBool(engine::Object* obj, const std::string& name, bool value) {
    if (auto* a = obj ? obj->GetComponent<engine::Animator>() : nullptr) a->SetBool(name, value);
}

bool AnimatorAccess::GetBool(const engine::Object* obj, const std::string& name) {
    auto* a = obj ? obj->GetComponent<engine::Animator>() : nullptr;
    return a && a->GetBool(name);
}

} // namespace com::wrenlet::mirel::farm
