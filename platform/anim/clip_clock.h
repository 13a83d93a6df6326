#pragma once
// The playhead of one clip: time within the current pass, passes done, and
// whether a clip that does not loop has reached its end (it then holds its
// last pose). Advance reports every stretch of clip time it passes, in order,
// so events and ends are seen exactly once each, even when one long frame
// crosses several loops.
#include <algorithm>
#include <cmath>

namespace engine {

class ClipClock {
public:
    // A pass that ends within this of a frame's time counts as ended, so
    // sixty frames of 1/60 s finish a one-second clip on the sixtieth.
    static constexpr double kEndTolerance = 1e-5;
    // At most this many passes are reported in one call; the rest are skipped.
    static constexpr int kMaxPassesPerAdvance = 1000;

    void Start(float clipDuration, bool looping) {
        duration = std::isfinite(clipDuration) && clipDuration > 0 ? clipDuration : 0;
        loop = looping && duration > 0; // a clip of no length cannot loop
        local = 0;
        passes = 0;
        finished = false;
        entered = false;
    }

    // Moves on by dt seconds of clip time. onSpan(from, to, includeFrom) is
    // called for each stretch passed: the times (from, to], or [from, to]
    // when includeFrom (the first call after Start and the start of each new
    // loop, so things at time 0 are seen too). onEnd() follows each span that
    // reaches the end of a pass. Either returns false to stop at once (its
    // owner started something else).
    template <class SpanFn, class EndFn>
    void Advance(double dt, SpanFn&& onSpan, EndFn&& onEnd) {
        if (!(dt > 0)) dt = 0; // also NaN
        bool includeFrom = !entered;
        entered = true;
        if (finished) return;
        if (duration <= 0) {
            if (!includeFrom) return;
            if (!onSpan(0.0, 0.0, true)) return;
            finished = true;
            onEnd();
            return;
        }
        double remaining = dt;
        for (int pass = 0;; ++pass) {
            double toEnd = duration - local;
            if (remaining + kEndTolerance < toEnd) {
                double from = local;
                local += remaining;
                if (includeFrom || local > from) onSpan(from, local, includeFrom);
                return;
            }
            double from = local;
            remaining = std::max(0.0, remaining - toEnd);
            local = duration;
            if (!onSpan(from, local, includeFrom)) return;
            if (!loop) {
                finished = true;
                onEnd();
                return;
            }
            ++passes;
            local = 0;
            includeFrom = true;
            if (!onEnd()) return;
            if (pass + 1 >= kMaxPassesPerAdvance) {
                local = std::fmod(remaining, duration);
                return;
            }
        }
    }

    // Time within the current pass (the duration once a one-shot clip ended).
    double LocalTime() const { return local; }
    // Time since Start, loops included.
    double TotalTime() const { return passes * double(duration) + local; }
    // TotalTime in passes: 1 is the end of the first pass.
    double NormalizedTime() const { return duration > 0 ? TotalTime() / duration : (finished ? 1.0 : 0.0); }
    int Passes() const { return passes; }
    bool Finished() const { return finished; }
    float Duration() const { return float(duration); }
    bool Looping() const { return loop; }

private:
    double duration = 0;
    double local = 0;
    int passes = 0;
    bool loop = false;
    bool finished = false;
    bool entered = false;
};

} // namespace engine
