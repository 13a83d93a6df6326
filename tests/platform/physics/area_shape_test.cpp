// World-space shapes of areas: overlap and point tests under rotation,
// scale (zero and negative included) and offsets.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/physics/area_shape.h"

namespace {

using engine::Affine;
using engine::AreaShape;
using engine::Vec2;

// A transform of rotation (degrees), scale and position, as an object has.
Affine Transform(Vec2 pos, float degrees = 0, Vec2 scale = {1, 1}) {
    // Going through a real object gives the tests the engine's own order of rotation, scale and
    // translation. It has no parent, so its local matrix is the whole transform.
    engine::Object o;
    o.SetLocalPosition(pos);
    o.SetLocalRotation(degrees);
    o.SetLocalScale({scale.x, scale.y, 1});
    return o.LocalMatrix();
}

// A 1 by 1 box centred on pos, reaching 0.5 to each side before rotation and scale are applied.
AreaShape UnitBox(Vec2 pos, float degrees = 0, Vec2 scale = {1, 1}) {
    return AreaShape::Box(Transform(pos, degrees, scale), {0, 0}, {1, 1});
}

struct OverlapCase {
    const char* what;
    AreaShape a, b;
    bool overlap;
};

// In the circle cases, the larger scale 3 turns radius 1 into 3, which passes the other circle's
// near rim at 3.5 - 1 = 2.5; the smaller scale would fall short. The box at (0.3, 0.3) has its
// corner at (0.8, 0.8): a centre at (1.6, 1.6) is about 1.13 away, beyond the radius of 0.9, while
// one at (1, 1) is only 0.28 away.
TEST(AreaShape, Overlaps) {
    // Comparisons with NaN are false, so a test that only looks for a gap would find none and
    // report a touch. Its case below requires the opposite.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A unit box turned by 45 degrees reaches about 0.707 along each axis. Centred at x = 1.15,
    // its tip comes to 0.443, inside the edge at 0.5. Centred at (1.2, 1.2), its near side runs
    // along x + y = 1.69, while the other box's corner only reaches 1.0, so they stay apart
    // although their bounds overlap.
    const OverlapCase cases[] = {
        {"boxes apart", UnitBox({0, 0}), UnitBox({2, 0}), false},
        {"boxes overlapping", UnitBox({0, 0}), UnitBox({0.9f, 0.9f}), true},
        {"boxes sharing an edge", UnitBox({0, 0}), UnitBox({1, 0}), false},
        {"boxes sharing a corner", UnitBox({0, 0}), UnitBox({1, 1}), false},
        {"box inside box", UnitBox({0, 0}), AreaShape::Box(Transform({0, 0}), {0, 0}, {0.2f, 0.2f}), true},
        // A diamond whose bounds overlap the box's but whose sides do not.
        {"rotated box clear of corner", UnitBox({0, 0}), UnitBox({1.2f, 1.2f}, 45), false},
        {"rotated box reaching in", UnitBox({0, 0}), UnitBox({1.15f, 0}, 45), true},
        {"scaled box reaching", UnitBox({0, 0}), UnitBox({2, 0}, 0, {3.2f, 1}), true},
        {"mirrored box (negative scale)", UnitBox({0, 0}), UnitBox({0.8f, 0}, 0, {-1, 1}), true},
        {"offset moves the box", AreaShape::Box(Transform({0, 0}), {3, 0}, {1, 1}), UnitBox({3, 0}), true},
        {"offset follows negative scale", AreaShape::Box(Transform({0, 0}, 0, {-1, 1}), {3, 0}, {1, 1}),
         UnitBox({-3, 0}), true},
        {"zero scale touches nothing", UnitBox({0, 0}), UnitBox({0, 0}, 0, {0, 1}), false},
        {"zero size touches nothing", UnitBox({0, 0}), AreaShape::Box(Transform({0, 0}), {0, 0}, {0, 1}), false},
        {"NaN position touches nothing", UnitBox({0, 0}), UnitBox({nan, 0}), false},
        {"negative size reads as its magnitude", UnitBox({0, 0}), AreaShape::Box(Transform({0, 0}), {0, 0}, {-1, -1}), true},
        {"circles apart", AreaShape::Circle(Transform({0, 0}), {0, 0}, 1), AreaShape::Circle(Transform({2, 0}), {0, 0}, 1), false},
        {"circles overlapping", AreaShape::Circle(Transform({0, 0}), {0, 0}, 1), AreaShape::Circle(Transform({1.9f, 0}), {0, 0}, 1), true},
        {"circle scaled by its larger axis", AreaShape::Circle(Transform({0, 0}, 0, {0.5f, 3}), {0, 0}, 1),
         AreaShape::Circle(Transform({3.5f, 0}), {0, 0}, 1), true},
        {"circle of radius 0", AreaShape::Circle(Transform({0, 0}), {0, 0}, 0), UnitBox({0, 0}), false},
        {"circle near box corner, outside", AreaShape::Circle(Transform({1.6f, 1.6f}), {0, 0}, 0.9f), UnitBox({0.3f, 0.3f}), false},
        {"circle near box corner, inside", AreaShape::Circle(Transform({1.0f, 1.0f}), {0, 0}, 0.9f), UnitBox({0.3f, 0.3f}), true},
        {"circle centre inside box", UnitBox({0, 0}), AreaShape::Circle(Transform({0.1f, 0}), {0, 0}, 0.01f), true},
        {"circle against rotated box side", AreaShape::Circle(Transform({1.1f, 0}), {0, 0}, 0.5f), UnitBox({0, 0}, 45), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ShapesOverlap(c.a, c.b), c.overlap) << c.what;
        // The result must not depend on the order of the arguments, which matters most for pairs
        // of a box and a circle.
        EXPECT_EQ(engine::ShapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

struct PointCase {
    const char* what;
    AreaShape shape;
    Vec2 point;
    bool inside;
};

// A point on the edge or rim counts as inside, unlike two boxes that merely share an edge, which
// do not overlap.
TEST(AreaShape, ContainsPoint) {
    // The turned unit box holds points with |x| + |y| up to about 0.707, so (0.45, 0.45) with 0.9
    // is out and (0.7, 0) is in. Scale 4 stretches the half width to 2, which takes in 1.9. The
    // mirrored box still spans x from 1.5 to 2.5.
    const PointCase cases[] = {
        {"centre", UnitBox({0, 0}), {0, 0}, true},
        {"on the edge", UnitBox({0, 0}), {0.5f, 0}, true},
        {"just outside", UnitBox({0, 0}), {0.51f, 0}, false},
        {"rotated: old corner is now outside", UnitBox({0, 0}, 45), {0.45f, 0.45f}, false},
        {"rotated: tip", UnitBox({0, 0}, 45), {0.7f, 0}, true},
        {"stretched", UnitBox({0, 0}, 0, {4, 1}), {1.9f, 0}, true},
        {"mirrored", UnitBox({2, 0}, 0, {-1, -1}), {2.4f, 0.4f}, true},
        {"collapsed box", UnitBox({0, 0}, 0, {0, 0}), {0, 0}, false},
        {"circle rim", AreaShape::Circle(Transform({0, 0}), {0, 0}, 1), {0, 1}, true},
        {"circle outside", AreaShape::Circle(Transform({0, 0}), {0, 0}, 1), {0.8f, 0.8f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shape.Contains(c.point), c.inside) << c.what;
}

TEST(AreaShape, BoundsEncloseTheRotatedShape) {
    AreaShape s = UnitBox({1, 2}, 45);
    // Half the diagonal of a unit box, about 0.707, is how far it reaches from its centre when
    // turned by 45 degrees. The bounds hold their low corner and size, so x starts near 0.293, y
    // near 1.293, and the width is about 1.414.
    float half = std::sqrt(2.0f) / 2;
    EXPECT_NEAR(s.bounds.x, 1 - half, 1e-5);
    EXPECT_NEAR(s.bounds.y, 2 - half, 1e-5);
    EXPECT_NEAR(s.bounds.w, 2 * half, 1e-5);
    // A box scaled to nothing is reported as empty, in keeping with the cases above where it
    // neither overlaps nor contains anything.
    EXPECT_TRUE(UnitBox({0, 0}, 0, {0, 0}).IsEmpty());
}

} // namespace
