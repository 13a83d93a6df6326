/*
 * Finds the skeleton anew on every call, on the object or below it, and passes the request on only
 * if there is one. Nothing is cached, so a skeleton added later is picked up.
 */
#include "games/farm/skeleton_access.h"

#include "platform/anim/skeleton.h"

namespace com::wrenlet::mirel::farm {

namespace {
engine::Skeleton* FindSkeleton(const engine::Object* obj) { return obj ? obj->GetComponentInChildren<engine::Skeleton>(true) : nullptr; }
} // namespace

void SkeletonAccess::Play(engine::Object* skeleton, const std::string& animation, bool loop) {
    if (engine::Skeleton* s = FindSkeleton(skeleton)) s->PlayAnimation(0, animation, loop);
}

float SkeletonAccess::Duration(engine::Object* skeleton, const std::string& animation) {
    // The name is checked before the length is read, so an unknown animation gives 0 and a caller
    // that waits for this length does not wait.
    engine::Skeleton* s = FindSkeleton(skeleton);
    return s && s->HasAnimation(animation) ? s->Duration(animation) : 0.0f;
}

std::string SkeletonAccess::Current(const engine::Object* skeleton) {
    engine::Skeleton* s = FindSkeleton(skeleton);
    return s ? s->CurrentAnimation(0) : std::string();
}

} // namespace com::wrenlet::mirel::farm
