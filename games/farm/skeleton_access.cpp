#include "games/farm/skeleton_access.h"

#include "games/farm/skeleton_stand_in.h"

namespace com::wrenlet::mirel::farm {

void SkeletonAccess::Play(engine::Object* skeleton, const std::string& animation, bool loop) {
    if (!skeleton) return;
    if (auto* s = skeleton->GetComponent<SkeletonStandIn>()) s->Play(animation, loop);
}

float SkeletonAccess::Duration(const engine::Object* skeleton, const std::string& animation) {
    if (!skeleton) return 0;
    auto* s = skeleton->GetComponent<SkeletonStandIn>();
    return s ? s->Duration(animation) : 0;
}

std::string SkeletonAccess::Current(const engine::Object* skeleton) {
    if (!skeleton) return {};
    auto* s = skeleton->GetComponent<SkeletonStandIn>();
    return s ? s->current : std::string();
}

} // namespace com::wrenlet::mirel::farm
