#pragma once
// A move along a 2D path of cubic Bézier segments, in world space; z stays.
//
// Each segment runs from the end of the one before (the first from where the
// object is when the tween starts) to its end, bent by two control points:
// control1 near its start, control2 near its end. The object stays on the
// true curve and moves at an even speed along it: each segment is sampled at
// `resolution` points (10 by default) to measure its length, and the eased
// progress is turned into a distance along the path.
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/tween_base.h"

namespace engine {

struct BezierSegment {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// The point of a cubic Bézier at s (0..1).
Vec2 BezierPoint(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float s);

class PathTween : public TweenBase {
public:
    PathTween(Object* obj, std::vector<BezierSegment> segments, float duration, int resolution = 10);

    double LoopDuration() const override { return duration; }
    // Points are offsets from the start position.
    bool SetRelative(bool on) override;
    // The point at eased progress f along the path (after it started).
    Vec2 PointAt(float f) const;
    float Length() const { return cumulative.empty() ? 0 : cumulative.back(); }

protected:
    void Startup() override;
    void Apply(int loop, float u) override;

private:
    struct Sample { int segment; float s; };
    Vec2 SegmentStart(int i) const { return i == 0 ? origin : absolute[i - 1].end; }

    Object* obj; // alive whenever Apply runs (the target is checked first)
    std::vector<BezierSegment> segments;
    std::vector<BezierSegment> absolute;
    float duration;
    int resolution;
    bool relative = false;
    Vec2 origin;
    std::vector<Sample> samples;
    std::vector<float> cumulative; // path length up to each sample
};

} // namespace engine
