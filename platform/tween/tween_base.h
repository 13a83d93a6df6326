#pragma once
// The timeline every tween and sequence shares: delay, duration, loops,
// callbacks and the target it lives and dies with. Game code reaches it
// through TweenHandle and Sequence; property tweens subclass it.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace engine {

class World;

// How loops after the first play: from the start again, back and forth, or
// each one continuing from where the previous ended.
enum class LoopType { Restart, Yoyo, Incremental };

// What a tween animates, for liveness and for the by-target controls. A
// component target also names its object, so controls by object reach it.
struct TweenTarget {
    Handle<Object> object;
    Handle<Component> component;
    const Object* objectKey = nullptr;       // identity only; valid while object is
    const Component* componentKey = nullptr;

    static TweenTarget Of(Object* o);
    static TweenTarget Of(Component* c);
    bool IsSet() const { return objectKey != nullptr; }
    // False once the target is destroyed or queued for destruction.
    bool Alive() const;
    bool Matches(const Object* o) const { return o && objectKey == o && Alive(); }
    bool Matches(const Component* c) const { return c && componentKey == c && Alive(); }
    World* GetWorld() const;
};

class TweenBase {
public:
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // ---- settings (take effect from the next advance)
    float delay = 0;
    int loops = 1;                       // plays in all; -1 = without end
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    EaseOptions easeOptions;
    bool unscaledTime = false;           // advance by real time, not game time
    std::function<void()> onStart;       // once, when the delay is over
    std::function<void()> onUpdate;      // after every change of value
    std::function<void()> onStepComplete; // at the end of every loop
    std::function<void()> onComplete;    // once, at the very end
    TweenTarget target;
    std::string kind;                    // "Move", "Fade", ... for log lines

    // ---- state
    bool IsKilled() const { return killed || (parent && parent->IsKilled()); }
    bool IsStarted() const { return started; }
    bool IsComplete() const { return completeFired; }
    bool IsNested() const { return parent != nullptr; }
    double Elapsed() const { return elapsed; }
    // Length of one loop, without the delay.
    virtual double LoopDuration() const = 0;
    // Delay plus every loop; infinity for endless loops.
    double TotalDuration() const;
    bool Infinite() const { return loops < 0; }
    // Loops finished so far.
    int CompletedLoops() const { return passedLoops; }

    // Whether this tween, or any tween inside it, animates that target.
    virtual bool Targets(const Object* o) const { return target.Matches(o); }
    virtual bool Targets(const Component* c) const { return target.Matches(c); }
    // Whether every target this depends on is still there.
    virtual bool TargetsAlive() const { return !target.IsSet() || target.Alive(); }

    // ---- driving (the system and sequences)
    // Moves the playhead by dt (top-level tweens). Returns false once finished or killed.
    bool Advance(double dt);
    // Puts the playhead at pos (0 = creation, delay included) and applies the
    // value. Callbacks run only when fire is set.
    void Goto(double pos, bool fire);
    // Jumps to the end (of the current loop when loops are endless), running
    // the callbacks it passes and onComplete, then kills.
    void Complete();
    // Puts the animated values back as they were before the first loop and
    // kills without any callback.
    void Rewind();
    // Stops where it is, without callbacks.
    void Kill() { killed = true; }

    // "relative": the given value is an offset from the start value. Returns
    // false for kinds that have no such form.
    virtual bool SetRelative(bool /*on*/) { return false; }
    // "from": the given value becomes the start, applied at once, and the
    // current value becomes the end. False for kinds without it, or once started.
    virtual bool MakeFrom() { return false; }

    // The sequence that owns and drives this one; cleared (and this one
    // killed) when that sequence goes.
    TweenBase* parent = nullptr;
    void Detach() { parent = nullptr; killed = true; }

protected:
    TweenBase() = default;
    // Reads the start value; called once, when the delay is over.
    virtual void Startup() = 0;
    // Sets the value for loop number loop at fraction u (0..1) of that loop.
    virtual void Apply(int loop, float u) = 0;
    // Puts back the value from before the first loop.
    virtual void ApplyRewind() { Apply(0, 0); }
    // Runs a callback with failures caught (nothing throws into the frame loop).
    void Call(const std::function<void()>& fn, const char* what);
    // Eased value fraction for loop and time fraction u, with yoyo turned around.
    float EasedFraction(int loop, float u) const;
    // True once killed; kills first when a target has gone.
    bool Stopped();

    bool killed = false;
    bool started = false;
    bool completeFired = false;
    bool firing = true; // whether the Goto under way runs callbacks
    int passedLoops = 0;
    double elapsed = 0;
};

} // namespace engine
