#pragma once
// SkeletonAccess: plays named animations on a skeletal character (track 0)
// and reads their lengths. A missing skeleton, or one without the named
// animation, plays nothing and reports a length of 0, so the farm runs
// without skeletal art (the guide, the trees).
#include <string>

#include "platform/core/object.h"

namespace com::wrenlet::mirel::farm {

class SkeletonAccess {
public:
    SkeletonAccess() = delete;
    static void Play(engine::Object* skeleton, const std::string& animation, bool loop);
    // Seconds of one play of the animation; 0 when it is unknown.
    static float Duration(const engine::Object* skeleton, const std::string& animation);
    // The animation played last (empty when none).
    static std::string Current(const engine::Object* skeleton);
};

} // namespace com::wrenlet::mirel::farm
