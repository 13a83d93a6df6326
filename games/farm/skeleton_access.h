#pragma once
// SkeletonAccess: plays named animations on a skeletal character (track 0)
// and reads their lengths. A missing skeleton plays nothing and reports a
// length of 0, so the farm runs on without its skeletal art.
#include <string>

#include "platform/core/object.h"

namespace com::wrenlet::mirel::farm {

class SkeletonAccess {
public:
    SkeletonAccess() = delete;
    static void Play(engine::Object* skeleton, const std::string& animation, bool loop);
    // Seconds of one play of the animation; 0 when there is none.
    static float Duration(engine::Object* skeleton, const std::string& animation);
    // The animation playing on track 0 (empty when none).
    static std::string Current(const engine::Object* skeleton);
};

} // namespace com::wrenlet::mirel::farm
