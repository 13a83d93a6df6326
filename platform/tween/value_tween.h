#pragma once
// A tween from a start value to an end value of one property, read and
// written through a getter and a setter (position, scale, alpha, ...).
#include <functional>
#include <utility>

#include "platform/tween/tween_base.h"
#include "platform/tween/tween_value.h"

namespace engine {

template <class V>
class ValueTween : public TweenBase {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(const V&)>;

    // given: the end value, or the offset once relative.
    ValueTween(TweenTarget t, Getter get, Setter set, V given, float duration)
        : get(std::move(get)), set(std::move(set)), given(given),
          duration(duration > 0 ? duration : 0) {
        target = std::move(t);
    }

    double LoopDuration() const override { return duration; }
    const V& StartValue() const { return start; }
    const V& EndValue() const { return end; }

    bool SetRelative(bool on) override {
        if (started && !fromMode) return false;
        relative = on;
        if (fromMode) ApplyFrom();
        return true;
    }

    bool MakeFrom() override {
        if (started || fromMode) return false;
        fromMode = true;
        fromBase = get();
        ApplyFrom();
        return true;
    }

protected:
    void Startup() override {
        if (fromMode) return; // both ends were fixed when "from" was applied
        start = get();
        end = relative ? tweenvalue::Plus(start, given) : given;
    }

    void Apply(int loop, float u) override {
        using namespace tweenvalue;
        const float f = EasedFraction(loop, u);
        if (loopType == LoopType::Incremental && loop > 0) {
            const V step = Minus(end, start);
            set(Between(Plus(start, Times(step, float(loop))), Plus(start, Times(step, float(loop + 1))), f));
        } else {
            set(Between(start, end, f));
        }
    }

private:
    void ApplyFrom() {
        start = relative ? tweenvalue::Plus(fromBase, given) : given;
        end = fromBase;
        set(start);
    }

    Getter get;
    Setter set;
    V given;
    float duration;
    V start{};
    V end{};
    V fromBase{};
    bool relative = false;
    bool fromMode = false;
};

} // namespace engine
