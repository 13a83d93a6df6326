#include "platform/tween/tween_base.h"

#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/log.h"

namespace engine {

namespace {
// Time sums of float frame steps drift by a few ulps; a playhead this close to
// an end counts as there, so a 1 s tween ends after 50 steps of 0.02 s.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

TweenTarget TweenTarget::Of(Object* o) {
    TweenTarget t;
    t.object = o;
    t.objectKey = o;
    return t;
}

TweenTarget TweenTarget::Of(Component* c) {
    TweenTarget t;
    if (!c) return t;
    t.component = c;
    t.componentKey = c;
    t.object = c->OwnerOrNull();
    t.objectKey = c->OwnerOrNull();
    return t;
}

bool TweenTarget::Alive() const {
    Object* o = object.Get();
    if (!o || o->DestroyQueued()) return false;
    return !componentKey || component.Get() != nullptr;
}

World* TweenTarget::GetWorld() const {
    Object* o = object.Get();
    return o ? o->GetWorld() : nullptr;
}

double TweenBase::TotalDuration() const {
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return double(delay) + LoopDuration() * double(loops);
}

void TweenBase::Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        LogError(std::string("tween ") + what + " callback (" + kind + ") failed: " + e.what());
    } catch (...) {
        LogError(std::string("tween ") + what + " callback (" + kind + ") failed");
    }
}

bool TweenBase::Stopped() {
    if (!killed && !TargetsAlive()) killed = true;
    return killed;
}

float TweenBase::EasedFraction(int loop, float u) const {
    if (loopType == LoopType::Yoyo && loop % 2 == 1) u = 1 - u;
    return EvaluateEase(ease, u, easeOptions);
}

bool TweenBase::Advance(double dt) {
    if (Stopped()) return false;
    Goto(elapsed + dt, true);
    if (completeFired && !parent) killed = true; // a finished top-level tween goes
    return !killed;
}

void TweenBase::Goto(double pos, bool fire) {
    if (Stopped()) return;
    if (loops == 0) loops = 1;
    if (loops < -1) loops = -1;
    if (!(delay >= 0)) delay = 0;
    const double total = TotalDuration();
    if (!(pos >= 0)) pos = 0;
    if (pos > total) pos = total;
    const double d = LoopDuration();

    if (started && pos == elapsed) return; // nothing moves
    elapsed = pos;
    firing = fire;
    if (!started) {
        // A tween with length starts once the playhead is past its delay; an
        // instant one as soon as the playhead reaches it.
        if (pos + kTimeEpsilon < delay || (pos <= delay && d > 0)) return;
        started = true;
        Startup();
        if (Stopped()) return;
        if (fire) Call(onStart, "OnStart");
        if (Stopped()) return;
    }

    const double active = std::max(0.0, pos - delay);
    bool finished = false;
    int loopAt = 0;
    float u = 1;
    if (d <= 0) {
        finished = !Infinite();
        loopAt = finished ? loops - 1 : 0;
    } else if (!Infinite() && active + kTimeEpsilon >= d * loops) {
        finished = true;
        loopAt = loops - 1;
    } else {
        loopAt = int(std::floor((active + kTimeEpsilon) / d));
        u = float(std::clamp((active - loopAt * d) / d, 0.0, 1.0));
    }
    const int passed = finished ? loops : loopAt;

    if (passed > passedLoops) {
        // Each loop passed on the way ends on its end value.
        while (passedLoops < passed) {
            Apply(passedLoops, 1);
            ++passedLoops;
            if (fire) Call(onStepComplete, "OnStepComplete");
            if (Stopped()) return;
        }
        if (!finished) Apply(loopAt, u);
    } else {
        passedLoops = passed;
        Apply(loopAt, u);
    }
    if (Stopped()) return;
    if (fire) Call(onUpdate, "OnUpdate");
    if (Stopped()) return;
    if (finished) {
        if (!completeFired) {
            completeFired = true;
            if (fire) Call(onComplete, "OnComplete");
        }
    } else {
        completeFired = false; // played back over its end (inside a yoyo sequence)
    }
}

void TweenBase::Complete() {
    if (Stopped()) return;
    if (Infinite()) {
        // Endless loops end at the end of the loop they are in.
        const double d = LoopDuration();
        int current = 0;
        if (started && d > 0) current = int(std::floor((std::max(0.0, elapsed - delay) + kTimeEpsilon) / d));
        loops = current + 1;
    }
    Goto(TotalDuration(), true);
    if (!killed && !completeFired) {
        completeFired = true;
        Call(onComplete, "OnComplete");
    }
    killed = true;
}

void TweenBase::Rewind() {
    if (killed) return;
    if (started && TargetsAlive()) ApplyRewind();
    killed = true;
}

} // namespace engine
