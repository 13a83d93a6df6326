/*
 * Keeps the list of animated components and ticks them in order during the update phase. Ticks can
 * run code that adds or removes entries, so removal just empties a handle and the list shrinks
 * once the pass is over.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

namespace engine {

AnimationSystem& AnimationSystem::Of(World& world) {
    if (auto* s = world.GetSystem<AnimationSystem>()) return *s;
    return *world.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Add(Component& component, AnimationTicker& ticker) {
    // Signing on twice keeps the one entry and its place in the order.
    for (auto& e : entries)
        if (e.component.Get() == &component) return;
    entries.push_back({Handle<Component>(&component), &ticker});
}

void AnimationSystem::Remove(const Component& component) {
    for (auto& e : entries)
        if (e.component.Get() == &component) e.component.Reset(); // dropped after the running pass
    // Erasing during a pass would shift entries under Run's index.
    if (!running) std::erase_if(entries, [](const Entry& e) { return !e.component; });
}

size_t AnimationSystem::TickingCount() const {
    return size_t(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return bool(e.component); }));
}

void AnimationSystem::Run(Phase phase, World& world) {
    if (phase != Phase::Update) return;
    const float dt = world.Time().deltaTime;
    running = true;
    // Those enabled by an animation event in this pass start moving next frame.
    const size_t n = entries.size();
    // Goes by index because a tick may add entries and so move the vector's storage.
    for (size_t i = 0; i < n; ++i) {
        Component* c = entries[i].component.Get();
        if (!c || c->DestroyQueued() || !c->IsActiveAndEnabled()) continue;
        World::Guard(c, "animation", [&] { entries[i].ticker->AnimationTick(dt); });
    }
    running = false;
    std::erase_if(entries, [](const Entry& e) { return !e.component; });
}

} // namespace engine
