#pragma once
// The one pointer of a test's world, moved the way a child's finger moves:
// down, along a straight line one step per 1/60 s frame, up. Presses find
// their objects through the input system, as in play.
#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "tests/support/world_frames.h"

namespace testsupport {

class Finger {
public:
    explicit Finger(engine::World& world) : world(world) {}

    engine::InputSystem& Input() { return engine::InputSystem::Of(world); }
    engine::Vec2 At() { return Input().PointerWorld().XY(); }

    void Down(engine::Vec2 at) {
        Input().InjectPointerDownAt(at);
        world.Step(kFrame);
    }
    // From where the finger is to `to` over `seconds`, then three more
    // frames there (at least one physics step at the end point).
    void MoveTo(engine::Vec2 to, float seconds = 0.3f) {
        const engine::Vec2 from = At();
        const int steps = std::max(1, int(seconds / kFrame));
        for (int i = 1; i <= steps; ++i) {
            Input().InjectPointerMoveAt(from + (to - from) * (float(i) / float(steps)));
            world.Step(kFrame);
        }
        StepFrames(world, 3);
    }
    void Up() {
        Input().InjectPointerUpAt(At());
        world.Step(kFrame);
    }
    void Tap(engine::Vec2 at) {
        Down(at);
        Up();
    }
    void Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.3f) {
        Down(from);
        MoveTo(to, seconds);
        Up();
    }

private:
    engine::World& world;
};

} // namespace testsupport
