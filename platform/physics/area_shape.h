#pragma once
// The world-space shape of a contact area for one physics step: a
// parallelogram (a box under its object's rotation, scale and skew) or a
// circle, with its bounding rectangle. A shape that has collapsed (zero or
// non-finite size, scale 0) is empty: it touches nothing and is never hit.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

struct AreaShape {
    enum class Kind { Empty, Box, Circle };
    Kind kind = Kind::Empty;
    Vec2 corners[4];   // box: in order around the parallelogram
    Vec2 center;       // circle
    float radius = 0;  // circle, world units
    Rect bounds;       // axis-aligned, for the broad phase

    // A box of the given local centre and size mapped through m.
    static AreaShape Box(const Affine& m, Vec2 localCenter, Vec2 localSize);
    // A circle of the given local centre and radius; its world radius follows
    // the larger of the two axis scales, so it stays a circle.
    static AreaShape Circle(const Affine& m, Vec2 localCenter, float localRadius);

    bool IsEmpty() const { return kind == Kind::Empty; }
    // Points on the edge count as inside, so a press on a border hits.
    bool Contains(Vec2 p) const;
};

// Whether two shapes share some area. Shapes that only meet along an edge or
// at a point do not touch, so tiles laid side by side are not in contact.
bool ShapesOverlap(const AreaShape& a, const AreaShape& b);

} // namespace engine
