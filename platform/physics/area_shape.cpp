/*
 * Builds boxes and circles in transformed coordinates and tests them against points and each
 * other. Box and Circle apply the matrix once and reject degenerate results, so the later tests
 * can divide by a box's determinant without checking it. Contains accepts points on the border,
 * while ShapesOverlap picks a test by the pair of kinds and does not count mere contact.
 */
#include "platform/physics/area_shape.h"

#include <cmath>

namespace engine {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Needs at least one point, since the first one seeds the limits.
Rect BoundsOf(const Vec2* points, int n) {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Projection of a box's corners on an axis.
void Project(const AreaShape& s, Vec2 axis, float& lo, float& hi) {
    lo = hi = Dot(s.corners[0], axis);
    for (int i = 1; i < 4; ++i) {
        float d = Dot(s.corners[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// True when some edge normal of `from` separates the two boxes (touching
// edges count as separated).
bool SeparatedByEdgesOf(const AreaShape& from, const AreaShape& a, const AreaShape& b) {
    // Opposite edges are parallel, so two neighbouring edges supply all the normals of a box. The
    // axis is not normalised: both projections are stretched alike, which leaves their order
    // unchanged.
    for (int e = 0; e < 2; ++e) {
        Vec2 edge = from.corners[e + 1] - from.corners[e];
        Vec2 axis{-edge.y, edge.x};
        float aLo, aHi, bLo, bHi;
        Project(a, axis, aLo, aHi);
        Project(b, axis, bLo, bHi);
        if (aHi <= bLo || bHi <= aLo) return true;
    }
    return false;
}

float DistanceSquaredToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Dot(ab, ab);
    // Clamping keeps the nearest point within the segment. A segment of zero length falls back to
    // its start point instead of dividing by zero.
    float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 d = p - (a + ab * t);
    return Dot(d, d);
}

bool CircleTouchesBox(const AreaShape& circle, const AreaShape& box) {
    // Strictly inside the box: the circle's centre region overlaps for sure.
    Vec2 e1 = box.corners[1] - box.corners[0], e2 = box.corners[3] - box.corners[0];
    Vec2 d = circle.center - box.corners[0];
    float det = Cross(e1, e2);
    // Solves d = u*e1 + v*e2. With e1 (4,0), e2 (0,2) and d (1,1), det is 8, u is 0.25 and v is
    // 0.5, so the centre lies inside.
    float u = Cross(d, e2) / det, v = Cross(e1, d) / det;
    if (u > 0 && u < 1 && v > 0 && v < 1) return true;
    float r2 = circle.radius * circle.radius;
    for (int i = 0; i < 4; ++i)
        if (DistanceSquaredToSegment(circle.center, box.corners[i], box.corners[(i + 1) % 4]) < r2) return true;
    return false;
}

} // namespace

AreaShape AreaShape::Box(const Affine& m, Vec2 localCenter, Vec2 localSize) {
    AreaShape s;
    // A negative size in data is read as its magnitude; a mirrored object is
    // handled by the matrix.
    float hx = std::fabs(localSize.x) / 2, hy = std::fabs(localSize.y) / 2;
    s.corners[0] = m.Apply(localCenter + Vec2{-hx, -hy});
    s.corners[1] = m.Apply(localCenter + Vec2{hx, -hy});
    s.corners[2] = m.Apply(localCenter + Vec2{hx, hy});
    s.corners[3] = m.Apply(localCenter + Vec2{-hx, hy});
    for (auto& c : s.corners)
        if (!Finite(c)) return {};
    float area = std::fabs(Cross(s.corners[1] - s.corners[0], s.corners[3] - s.corners[0]));
    // Written as a negated comparison so that NaN is rejected too; finite corners can still
    // overflow in the cross product.
    if (!(area > 0) || !std::isfinite(area)) return {};
    s.kind = Kind::Box;
    s.bounds = BoundsOf(s.corners, 4);
    return s;
}

AreaShape AreaShape::Circle(const Affine& m, Vec2 localCenter, float localRadius) {
    AreaShape s;
    // A circle stays a circle under uneven scaling and takes the larger factor: lengths 2 and 3
    // turn radius 5 into 15.
    float scale = std::max(Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length());
    float r = std::fabs(localRadius) * scale;
    Vec2 c = m.Apply(localCenter);
    if (!(r > 0) || !std::isfinite(r) || !Finite(c)) return {};
    s.kind = Kind::Circle;
    s.center = c;
    s.radius = r;
    s.bounds = {c.x - r, c.y - r, 2 * r, 2 * r};
    return s;
}

bool AreaShape::Contains(Vec2 p) const {
    switch (kind) {
    case Kind::Empty:
        return false;
    case Kind::Circle: {
        Vec2 d = p - center;
        return Dot(d, d) <= radius * radius;
    }
    case Kind::Box: {
        Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
        Vec2 d = p - corners[0];
        float det = Cross(e1, e2);
        float u = Cross(d, e2) / det, v = Cross(e1, d) / det;
        constexpr float slack = 1e-5f; // rounding on a border still hits
        return u >= -slack && u <= 1 + slack && v >= -slack && v <= 1 + slack;
    }
    }
    return false;
}

bool ShapesOverlap(const AreaShape& a, const AreaShape& b) {
    using K = AreaShape::Kind;
    if (a.kind == K::Empty || b.kind == K::Empty) return false;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        Vec2 d = a.center - b.center;
        float r = a.radius + b.radius;
        // Comparing squares avoids a root. Radii 2 and 3 at distance 5 give 25 < 25, so touching
        // circles do not overlap.
        return Dot(d, d) < r * r;
    }
    if (a.kind == K::Circle) return CircleTouchesBox(a, b);
    if (b.kind == K::Circle) return CircleTouchesBox(b, a);
    // Both boxes must supply axes: rotated boxes can be separated along a normal of just one of
    // them.
    return !SeparatedByEdgesOf(a, a, b) && !SeparatedByEdgesOf(b, a, b);
}

} // namespace engine
