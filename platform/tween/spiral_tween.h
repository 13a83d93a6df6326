#pragma once
// A spiral in the plane of the screen, around the local position the object
// has when the tween starts. At eased progress p (0..1) of a tween of
// duration D the offset from that centre is
//   angle  = 2 pi * frequency * D * p          (frequency: turns per second;
//                                               negative turns clockwise)
//   radius = speed * D * p                      (Expand), or
//            speed * D * min(p, 1 - p)          (ExpandThenContract: back to
//                                               the centre at the end)
//   offset = (radius cos angle, radius sin angle, depth * D * p)
// so speed is how fast the spiral widens in units per second and depth how
// fast it moves along z.
#include "platform/core/math.h"
#include "platform/tween/tween_base.h"

namespace engine {

enum class SpiralMode { Expand, ExpandThenContract };

struct SpiralOptions {
    SpiralMode mode = SpiralMode::Expand;
    float speed = 1;     // radius gained per second
    float frequency = 1; // turns per second
    float depth = 0;     // z units per second
};

class SpiralTween : public TweenBase {
public:
    SpiralTween(Object* obj, float duration, SpiralOptions options);
    double LoopDuration() const override { return duration; }
    // Offset from the centre at eased progress p.
    Vec3 OffsetAt(float p) const;

protected:
    void Startup() override;
    void Apply(int loop, float u) override;

private:
    Object* obj; // alive whenever Apply runs (the target is checked first)
    float duration;
    SpiralOptions options;
    Vec3 centre;
};

} // namespace engine
