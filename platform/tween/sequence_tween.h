#pragma once
// The timeline of a sequence: tweens and callbacks placed at times, played
// by one playhead. Built through the Sequence handle (sequence.h).
//
// Rules of play:
// - A tween inside starts (reads its start value) when the playhead first
//   passes its place plus its own delay; its own loops play inside its slot.
// - Going forward, tweens are applied in time order (ties in the order they
//   were added), so a later tween on the same property wins.
// - A callback runs each time the playhead passes its time.
// - Restart loops put every tween back at its start, silently, before the
//   next loop; Yoyo loops play the timeline backwards (callbacks run again
//   as they are passed); Incremental acts as Restart for sequences.
// - The sequence dies, silently, as soon as any target of a tween in it is
//   gone, or the target it was given.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween_base.h"

namespace engine {

class SequenceTween : public TweenBase {
public:
    SequenceTween() { kind = "Sequence"; ease = Ease::Linear; }
    ~SequenceTween() override;

    // Places a tween at time at; false (and logged) when it cannot go in.
    bool Insert(double at, const std::shared_ptr<TweenBase>& tween);
    void InsertCallback(double at, std::function<void()> fn);
    // End of the timeline so far; Append places things here.
    double End() const { return duration; }
    // Start of the last tween placed; Join places things here.
    double LastStart() const { return lastStart; }
    void ExtendTo(double t) { duration = std::max(duration, t); }
    bool Locked() const { return started; }

    double LoopDuration() const override { return duration; }
    bool Targets(const Object* o) const override;
    bool Targets(const Component* c) const override;
    bool TargetsAlive() const override;

protected:
    void Startup() override { lastLoop = -1; lastHead = 0; }
    void Apply(int loop, float u) override;
    void ApplyRewind() override;

private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenBase> tween; // or
        std::function<void()> callback;
    };
    // Moves the playhead from a to b, applying tweens and running callbacks;
    // stops at every moment something happens on the way, so callbacks run
    // in time order even within one long frame.
    void Traverse(double a, double b, bool includeStart);
    void TraverseSpan(double a, double b, bool includeStart);
    // Puts every started tween back at its start, without callbacks.
    void JumpToStart();

    std::vector<Item> items; // sorted by time, stable
    double duration = 0;
    double lastStart = 0;
    int lastLoop = -1;
    double lastHead = 0;
};

} // namespace engine
