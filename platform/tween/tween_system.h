#pragma once
// Runs a world's tweens at the tweens phase of every frame (after routines,
// before physics), in the order they were made, by the frame's game time
// (or real time for tweens that ask). Tweens keep running while their
// target is hidden and die, without callbacks, once it is destroyed or
// queued for destruction (rule 6).
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween_base.h"

namespace engine {

class TweenSystem : public System {
public:
    // The world's tween system, added on first use.
    static TweenSystem& Of(World& world);

    void Run(Phase phase, World& world) override;

    // Starts running a tween from this frame's tweens phase (or the next
    // frame's, when added during the tweens phase itself).
    void Add(std::shared_ptr<TweenBase> tween);

    // By-target controls (see Tween::Kill and friends); return how many
    // tweens they reached.
    int Kill(const Object* target, bool complete);
    int Kill(const Component* target, bool complete);
    int Complete(const Object* target) { return Kill(target, true); }
    int Complete(const Component* target) { return Kill(target, true); }
    int Rewind(const Object* target);
    int Rewind(const Component* target);
    bool IsTweening(const Object* target) const;
    bool IsTweening(const Component* target) const;
    void KillAll();

    // Top-level tweens and sequences still running.
    size_t ActiveCount() const;

private:
    template <class T> std::vector<std::shared_ptr<TweenBase>> Matching(const T* target) const;
    template <class T> int KillMatching(const T* target, bool complete);
    template <class T> int RewindMatching(const T* target);

    std::vector<std::shared_ptr<TweenBase>> tweens; // creation order
};

} // namespace engine
