#pragma once
// An interface widget that takes the pointer before world areas do (rule 8).
// A component that also derives from PointerTarget is asked on every press
// while it is active and enabled; the one hit with the highest order wins
// (equal orders: the newer component). Its object's components then hear the
// press, drag, release and click like those of a world area.
//
//   class Button : public engine::Component, public engine::PointerTarget { ... };
#include "platform/core/math.h"
#include "platform/input/camera_view.h"

namespace engine {

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    // Whether the screen point is on this widget; sets order to its draw
    // order among widgets (higher is on top). view converts to design units.
    // A widget that blocks the pointer without reacting (a panel) still says yes.
    virtual bool HitTest(Vec2 screen, const CameraView& view, int& order) const = 0;
};

} // namespace engine
