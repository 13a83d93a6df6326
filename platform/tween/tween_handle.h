#pragma once
// Weak handles to a running tween or sequence. A handle never keeps a tween
// alive; once the tween has finished or been killed every call is a no-op and
// IsActive() is false. The setters chain:
//
//   Tween::Move(obj, {2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f)
//       .OnComplete([h = Handle<Object>(obj)] { if (h) h->SetActive(false); });
//
// Set options before the tween's first frame (and before adding it to a
// sequence): they are read as it plays.
#include <functional>
#include <memory>
#include <utility>

#include "platform/tween/tween_base.h"

namespace engine {

// The tween behind a handle if it may be controlled now (logs why not when a
// sequence owns it).
std::shared_ptr<TweenBase> ControllableTween(const std::weak_ptr<TweenBase>& tween, const char* what);

template <class Self>
class TweenControls {
public:
    // Running: made, not finished, not killed, target still there.
    bool IsActive() const {
        auto t = tween.lock();
        return t && !t->IsKilled() && !t->IsComplete() && t->TargetsAlive();
    }
    // Stops now; with complete, jumps to the end first (see Complete).
    void Kill(bool complete = false) {
        if (auto t = Controllable("Kill")) {
            if (complete) t->Complete();
            else t->Kill();
        }
    }
    // Jumps to the end value, running the callbacks on the way and
    // OnComplete; endless loops end at the end of their current loop.
    void Complete() {
        if (auto t = Controllable("Complete")) t->Complete();
    }
    // Puts the values back as they were before it started and stops, without
    // callbacks (pending ones are dropped).
    void Rewind() {
        if (auto t = Controllable("Rewind")) t->Rewind();
    }

    Self& SetDelay(float seconds) { return Set([&](TweenBase& t) { t.delay = seconds > 0 ? seconds : 0; }); }
    // count: plays in all (1 = once); -1 plays without end.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Set([&](TweenBase& t) { t.loops = count < 0 ? -1 : (count == 0 ? 1 : count); t.loopType = type; });
    }
    // Advance by real time: ignores the game-time scale.
    Self& SetUnscaledTime(bool on = true) { return Set([&](TweenBase& t) { t.unscaledTime = on; }); }
    Self& OnStart(std::function<void()> fn) { return Set([&](TweenBase& t) { t.onStart = std::move(fn); }); }
    Self& OnUpdate(std::function<void()> fn) { return Set([&](TweenBase& t) { t.onUpdate = std::move(fn); }); }
    Self& OnStepComplete(std::function<void()> fn) { return Set([&](TweenBase& t) { t.onStepComplete = std::move(fn); }); }
    Self& OnComplete(std::function<void()> fn) { return Set([&](TweenBase& t) { t.onComplete = std::move(fn); }); }

    // Playhead since creation (delay included), and the whole length.
    double Elapsed() const { auto t = tween.lock(); return t ? t->Elapsed() : 0; }
    double Duration() const { auto t = tween.lock(); return t ? t->TotalDuration() : 0; }
    int CompletedLoops() const { auto t = tween.lock(); return t ? t->CompletedLoops() : 0; }

    std::shared_ptr<TweenBase> Lock() const { return tween.lock(); }

protected:
    TweenControls() = default;
    explicit TweenControls(const std::shared_ptr<TweenBase>& t) : tween(t) {}
    template <class Fn>
    Self& Set(Fn&& fn) {
        if (auto t = tween.lock(); t && !t->IsKilled()) fn(*t);
        return static_cast<Self&>(*this);
    }
    std::shared_ptr<TweenBase> Controllable(const char* what) const { return ControllableTween(tween, what); }

    std::weak_ptr<TweenBase> tween;
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<TweenBase>& t) : TweenControls(t) {}

    TweenHandle& SetEase(Ease e) { return Set([&](TweenBase& t) { t.ease = e; }); }
    TweenHandle& SetEaseOptions(const EaseOptions& o) { return Set([&](TweenBase& t) { t.easeOptions = o; }); }
    // The given value is an offset from the start value.
    TweenHandle& SetRelative(bool on = true);
    // The given value is the start, applied at once; the current value is the end.
    TweenHandle& From();
};

} // namespace engine
