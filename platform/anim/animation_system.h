#pragma once
// The animation part of a world's frame: at the update phase, after every
// component's OnUpdate (so parameters set there count in the same frame) and
// before routines and tweens (so a tween on a property an animation also
// sets has the last word), every enabled Animator and Skeleton on an active
// object moves on by the frame's game time, in the order they were enabled.
// It also holds the world's animation documents.
#include <vector>

#include "platform/anim/animation_library.h"
#include "platform/core/world.h"

namespace engine {

// What the system moves on each frame.
class AnimationTicker {
public:
    virtual ~AnimationTicker() = default;
    virtual void AnimationTick(float dt) = 0;
};

class AnimationSystem : public System {
public:
    // The world's animation system, added on first use.
    static AnimationSystem& Of(World& world);

    AnimationLibrary& Library() { return library; }

    // Animators and skeletons sign on when enabled and off when disabled.
    void Add(Component& component, AnimationTicker& ticker);
    void Remove(const Component& component);
    size_t TickingCount() const;

    void Run(Phase phase, World& world) override;

private:
    struct Entry {
        Handle<Component> component; // empty once it is gone
        AnimationTicker* ticker;
    };
    std::vector<Entry> entries;
    AnimationLibrary library;
    bool running = false;
};

} // namespace engine
