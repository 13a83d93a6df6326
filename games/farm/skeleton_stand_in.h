#pragma once
// SkeletonStandIn: a skeleton made of poses. Each named animation shows one
// child pose and hides the others; an animation played once gives its pose
// a small pop. It lets glyph art (🌱 🪴 🌳) grow through the same named
// animations a skeletal tree would play.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class SkeletonStandIn : public engine::Component {
    ENGINE_COMPONENT(SkeletonStandIn, engine::Component)
public:
    std::vector<std::string> animations;             // names, e.g. "lv1_start"
    std::vector<float> durations;                    // seconds, by animation
    std::vector<engine::Handle<engine::Object>> poses; // shown while it plays (may be empty)
    float pop = 0.15f;                               // scale punch of a play-once pose

    std::string current; // run time
    bool currentLoop = false;

    void Play(const std::string& animation, bool loop);
    float Duration(const std::string& animation) const;

private:
    int IndexOf(const std::string& animation) const;
};

} // namespace com::wrenlet::mirel::farm
