/*
 * Keeps a list of shared tween pointers for a world and steps it in the tweens phase. A kill
 * between runs only marks a tween, and the list itself shrinks solely at the end of a run. The
 * by-target calls go through Matching, which returns its own list of shared pointers, so acting on
 * a tween cannot disturb the search that found it.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

namespace engine {

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* s = world.GetSystem<TweenSystem>()) return *s;
    return *world.AddSystem(std::make_unique<TweenSystem>());
}

void TweenSystem::Add(std::shared_ptr<TweenBase> tween) {
    if (tween) tweens.push_back(std::move(tween));
}

void TweenSystem::Run(Phase phase, World& world) {
    if (phase != Phase::Tweens) return;
    const Clock& clock = world.Time();
    const size_t n = tweens.size(); // tweens made by callbacks wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenBase> t = tweens[i]; // a callback may add tweens and move the vector
        if (t->IsKilled() || t->IsNested()) continue;
        t->Advance(t->unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    // Erasing waits until the loop is over, so the indexes below n stay valid while callbacks run.
    // A tween that has become nested is dropped here too, though it is not killed.
    std::erase_if(tweens, [](const std::shared_ptr<TweenBase>& t) { return t->IsKilled() || t->IsNested(); });
}

template <class T>
std::vector<std::shared_ptr<TweenBase>> TweenSystem::Matching(const T* target) const {
    std::vector<std::shared_ptr<TweenBase>> out;
    if (!target) return out;
    for (auto& t : tweens)
        if (!t->IsKilled() && !t->IsNested() && t->Targets(target)) out.push_back(t);
    return out;
}

template <class T>
int TweenSystem::KillMatching(const T* target, bool complete) {
    auto found = Matching(target);
    for (auto& t : found) {
        if (complete) t->Complete();
        else t->Kill();
    }
    // Counts the tweens that matched before the calls, not what each call changed.
    return int(found.size());
}

template <class T>
int TweenSystem::RewindMatching(const T* target) {
    // Say one tween took x from 0 and a later one took it from 5: the later puts back 5, then the
    // earlier puts back 0, so x ends at 0.
    auto found = Matching(target);
    // Newest first, so where several tweens share a property the oldest
    // one's start value is what stays.
    for (auto it = found.rbegin(); it != found.rend(); ++it) (*it)->Rewind();
    return int(found.size());
}

int TweenSystem::Kill(const Object* target, bool complete) { return KillMatching(target, complete); }
int TweenSystem::Kill(const Component* target, bool complete) { return KillMatching(target, complete); }
int TweenSystem::Rewind(const Object* target) { return RewindMatching(target); }
int TweenSystem::Rewind(const Component* target) { return RewindMatching(target); }
bool TweenSystem::IsTweening(const Object* target) const { return !Matching(target).empty(); }
bool TweenSystem::IsTweening(const Component* target) const { return !Matching(target).empty(); }

void TweenSystem::KillAll() {
    for (auto& t : tweens) t->Kill();
}

size_t TweenSystem::ActiveCount() const {
    size_t n = 0;
    for (auto& t : tweens)
        if (!t->IsKilled() && !t->IsNested() && t->TargetsAlive()) ++n;
    return n;
}

} // namespace engine
