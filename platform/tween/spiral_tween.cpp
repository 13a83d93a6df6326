/*
 * Moves an object along a spiral in its local space. Startup stores the centre once; Apply then
 * sets centre plus an offset computed afresh from eased progress, so frame steps do not accumulate
 * error.
 */
#include "platform/tween/spiral_tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"

namespace engine {

SpiralTween::SpiralTween(Object* o, float d, SpiralOptions opts)
    : obj(o), duration(d > 0 ? d : 0), options(opts) {
    target = TweenTarget::Of(o);
    kind = "Spiral";
}

Vec3 SpiralTween::OffsetAt(float p) const {
    if (p == 0) return {};
    const float span = duration * p;
    const float angle = 2 * 3.14159265358979f * options.frequency * span;
    const float grow = options.mode == SpiralMode::ExpandThenContract ? std::min(p, 1 - p) : p;
    const float radius = options.speed * duration * grow;
    return {radius * std::cos(angle), radius * std::sin(angle), options.depth * span};
}

void SpiralTween::Startup() { centre = obj->LocalPosition(); }

void SpiralTween::Apply(int loop, float u) {
    Vec3 offset = OffsetAt(EasedFraction(loop, u));
    // With speed 1, frequency 1 and duration 2, OffsetAt(1) is about (2, 0, 0), so loop 3 is
    // shifted by (6, 0, 0).
    if (loopType == LoopType::Incremental && loop > 0) offset += OffsetAt(1) * float(loop);
    obj->SetLocalPosition(centre + offset);
}

} // namespace engine
