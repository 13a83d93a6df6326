/*
 * Imitates a skeleton by switching child objects on and off. The animations, durations and poses
 * lists run in parallel: one index, found by name, selects from all three. The last two may be
 * shorter, so both are bounds-checked.
 */
#include "games/farm/skeleton_stand_in.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(SkeletonStandIn)
void SkeletonStandIn::Describe(engine::TypeBuilder<SkeletonStandIn>& t) {
    t.Field("animations", &SkeletonStandIn::animations)
        .Field("durations", &SkeletonStandIn::durations)
        .Field("poses", &SkeletonStandIn::poses)
        .Field("pop", &SkeletonStandIn::pop);
}

// When a name occurs twice the first entry wins.
int SkeletonStandIn::IndexOf(const std::string& animation) const {
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i] == animation) return int(i);
    return -1;
}

void SkeletonStandIn::Play(const std::string& animation, bool loop) {
    const int index = IndexOf(animation);
    if (index < 0) {
        engine::LogWarning("SkeletonStandIn: " + GetObject().Path() + " has no animation \"" + animation + "\"");
        return;
    }
    // Set before the pose is looked up, so an animation without a pose still counts as the current
    // one. An unknown name has already returned and leaves current untouched.
    current = animation;
    currentLoop = loop;
    engine::Object* shown = size_t(index) < poses.size() ? poses[index].Get() : nullptr;
    if (!shown) return; // a pose-less animation keeps whatever shows
    // Compared by object, not by index, so a pose shared by several animations is not hidden.
    for (auto& p : poses)
        if (p && p.Get() != shown) p->SetActive(false);
    shown->SetActive(true);
    if (!loop && pop > 0) {
        // Rewinds a pop that is still running, so that repeated plays do not build on a
        // half-punched scale. The new pop lasts at least 0.3 s: a duration of 0.1 gives 0.3, one
        // of 1.2 gives 1.2.
        engine::Tween::Rewind(shown);
        engine::Tween::PunchScale(shown, {pop, pop, 0}, std::max(0.3f, Duration(animation)), 2, 1);
    }
}

float SkeletonStandIn::Duration(const std::string& animation) const {
    const int index = IndexOf(animation);
    return index >= 0 && size_t(index) < durations.size() ? std::max(0.0f, durations[index]) : 0.0f;
}

} // namespace com::wrenlet::mirel::farm
