/*
 * Moves an object along joined cubic curves at an even speed. Startup fixes the path in world
 * space and measures it into a table of samples; Apply then eases the time, has PointAt turn the
 * result into a point through that table, and writes the position. PointAt therefore gives useful
 * points only after Startup has run.
 */
#include "platform/tween/path_tween.h"

#include <algorithm>

#include "platform/core/object.h"

namespace engine {

Vec2 BezierPoint(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float s) {
    const float r = 1 - s;
    return p0 * (r * r * r) + c1 * (3 * r * r * s) + c2 * (3 * r * s * s) + p3 * (s * s * s);
}

// A negative or NaN duration becomes 0. The resolution needs to be at least 1, because Startup
// divides by it.
PathTween::PathTween(Object* o, std::vector<BezierSegment> segs, float d, int res)
    : obj(o), segments(std::move(segs)), duration(d > 0 ? d : 0), resolution(std::clamp(res, 1, 1000)) {
    target = TweenTarget::Of(o);
    kind = "Path";
}

bool PathTween::SetRelative(bool on) {
    if (started) return false;
    relative = on;
    return true;
}

void PathTween::Startup() {
    origin = obj->Position().XY();
    // The offsets are added to a copy, so segments stays as given and another Startup would not
    // add the origin twice.
    absolute = segments;
    if (relative)
        for (auto& seg : absolute) {
            seg.control1 += origin;
            seg.control2 += origin;
            seg.end += origin;
        }
    samples.clear();
    cumulative.clear();
    // samples and cumulative are filled in step and share their indexes. Two segments at
    // resolution 10 give 21 entries, this first one included.
    samples.push_back({0, 0});
    cumulative.push_back(0);
    Vec2 last = origin;
    for (int i = 0; i < int(absolute.size()); ++i) {
        const Vec2 p0 = SegmentStart(i);
        for (int k = 1; k <= resolution; ++k) {
            const float s = float(k) / float(resolution);
            const Vec2 p = BezierPoint(p0, absolute[i].control1, absolute[i].control2, absolute[i].end, s);
            samples.push_back({i, s});
            cumulative.push_back(cumulative.back() + Distance(last, p));
            last = p;
        }
    }
}

Vec2 PathTween::PointAt(float f) const {
    // Easings that overshoot are held at the ends of the path. An empty path stays at the origin.
    if (absolute.empty() || !(f > 0)) return origin;
    if (f >= 1) return absolute.back().end;
    const float total = cumulative.back();
    size_t hi = 1;
    float s = f;
    int segment = 0;
    if (total > 0) {
        const float want = f * total;
        // Finds the first sample beyond the wanted distance, then interpolates from the one
        // before. With lengths 0, 2, 4 and f = 0.25, want is 1, hi is 1 and along is 0.5. The
        // clamp covers a want that rounding has lifted to the total.
        hi = size_t(std::upper_bound(cumulative.begin(), cumulative.end(), want) - cumulative.begin());
        hi = std::clamp<size_t>(hi, 1, cumulative.size() - 1);
        const float span = cumulative[hi] - cumulative[hi - 1];
        const float along = span > 0 ? (want - cumulative[hi - 1]) / span : 0;
        const Sample& a = samples[hi - 1];
        const Sample& b = samples[hi];
        segment = b.segment;
        const float sa = a.segment == b.segment ? a.s : 0; // a sample at a segment's end starts the next
        s = sa + (b.s - sa) * along;
    } else {
        // a path of zero length: spread the time over the segments
        const float scaled = f * float(absolute.size());
        segment = std::min(int(absolute.size()) - 1, int(scaled));
        s = scaled - float(segment);
    }
    const BezierSegment& seg = absolute[size_t(segment)];
    return BezierPoint(SegmentStart(segment), seg.control1, seg.control2, seg.end, s);
}

void PathTween::Apply(int loop, float u) {
    Vec2 p = PointAt(EasedFraction(loop, u));
    // Each further loop starts where the last one ended: a path that ends 5 to the right of its
    // origin is shifted by 10 in loop 2.
    if (loopType == LoopType::Incremental && loop > 0 && !absolute.empty())
        p += (absolute.back().end - origin) * float(loop);
    const Vec3 now = obj->Position();
    obj->SetPosition({p.x, p.y, now.z});
}

} // namespace engine
