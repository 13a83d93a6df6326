#pragma once
// Punch: a shake around the start value that always ends exactly on it.
//
// Keyframe rule. With n = max(1, round(vibrato * duration)) swings, the value
// passes through n + 2 keyframes at equal steps of time:
//   start, start + amount, then for swing j = 2..n
//   start + amount * (n - j + 1) / n * (j even ? -elasticity : 1),
//   and finally start.
// So vibrato is about swings per second, the swings shrink linearly, and
// elasticity (0..1) is how far a swing goes back past the start: 0 never
// crosses it, 1 swings back as far as forward. Between keyframes the value
// follows a half cosine, so it rests for an instant at each peak. The tween's
// easing maps time before the keyframes are read.
#include <functional>
#include <utility>

#include "platform/tween/tween_base.h"
#include "platform/tween/tween_value.h"

namespace engine {

// Number of swings for a punch of this vibrato and duration.
int PunchSwings(float vibrato, float duration);
// Fraction of the amount at progress f (0..1): 0 at both ends, 1 at the first peak.
float PunchFactor(float f, int swings, float elasticity);

template <class V>
class PunchTween : public TweenBase {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(const V&)>;

    PunchTween(TweenTarget t, Getter get, Setter set, V amount, float duration, float vibrato, float elasticity)
        : get(std::move(get)), set(std::move(set)), amount(amount),
          duration(duration > 0 ? duration : 0),
          swings(PunchSwings(vibrato, duration)),
          elasticity(elasticity > 1 ? 1 : (elasticity > 0 ? elasticity : 0)) {
        target = std::move(t);
    }

    double LoopDuration() const override { return duration; }
    const V& StartValue() const { return start; }
    int Swings() const { return swings; }

protected:
    void Startup() override { start = get(); }
    void Apply(int loop, float u) override {
        const float k = PunchFactor(EasedFraction(loop, u), swings, elasticity);
        set(k == 0 ? start : tweenvalue::Plus(start, tweenvalue::Times(amount, k)));
    }

private:
    Getter get;
    Setter set;
    V amount;
    float duration;
    int swings;
    float elasticity;
    V start{};
};

} // namespace engine
