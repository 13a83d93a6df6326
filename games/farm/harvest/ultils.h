#pragma once
// Ultils: the farm's arc flights into a container. A piece rises high above
// the target and drops in, turning as it goes: produce into a basket, a
// caught pest into the jar or the cage.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace com::wrenlet::mirel::farm {

class Ultils : public engine::Component {
    ENGINE_COMPONENT(Ultils, engine::Component)
public:
    static constexpr float kFlightSeconds = 1;
    static constexpr float kTurnSeconds = 0.8f;
    static constexpr float kAbove = 3;     // the arc's second control point above the target
    static constexpr float kLandAbove = 0.5f;

    // A pest into a container: spun by 60..120 degrees either way, maybe
    // upside down, landing within 0.05 of the point above the target.
    static void PutInAnimation(engine::Object* item, engine::Object* target, std::function<void()> action = {});
    // Produce into a basket, landing at the point above the target plus
    // randomEnd, tilted to randomRotation degrees.
    static void PutInAnimationHoaqua(engine::Object* item, engine::Object* target, engine::Vec3 randomEnd,
                                     float randomRotation, std::function<void()> action = {});
};

} // namespace com::wrenlet::mirel::farm
