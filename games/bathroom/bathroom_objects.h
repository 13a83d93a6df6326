#pragma once
// What the bathroom's pieces do with the objects the scene hands them:
// optional references are skipped when empty, so a scene may leave a hint
// out. The helpers live in namespace bathroom so their names do not meet
// the other games' in a unity build.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace engine {
class Component;
class Object;
class World;
struct PointerEvent;
} // namespace engine

namespace bathroom {

// A dragged tool: Grip records the offset between the object and the
// pointer (world positions) at the press; Carry puts the object at pointer
// + offset, lifted to z = kHeldDepth, while it is held.
inline constexpr float kHeldDepth = 10;
void Grip(const engine::Object& o, const engine::PointerEvent& e, float& offsetX, float& offsetY);
void Carry(engine::Object& o, const engine::PointerEvent& e, float offsetX, float offsetY);

// Shows or hides the object, when one is set.
void Show(const engine::Handle<engine::Object>& o, bool on);
// Queues the object's destruction, when one is set and not on its way out.
void Remove(const engine::Handle<engine::Object>& o);
// Every contact area of the object on or off.
void SetAreas(engine::Object& o, bool on);
// The object's first contact area is enabled.
bool AreaOn(const engine::Object& o);
// The object's animator, when it has one, on or off.
void SetAnimator(engine::Object& o, bool on);
// A copy of the effect template at a world point, when both are there.
void EffectAt(const engine::TemplateRef& effect, const engine::Handle<engine::Object>& at);
void EffectAt(engine::World& world, const engine::TemplateRef& effect, engine::Vec3 at);
// The scene's sound controller operations, skipped in a scene without one.
void GameSound(int index);
void TalkSound();
// A step is done: the scene's character is happy (when there is one).
void Cheer();

// The next-touch mark of a tool that works on a row of targets (foam
// patches to scrub or rinse, basin parts to wipe): the tool is marked to
// be dragged onto the first target still waiting (live, active, its area
// on), and the mark moves on by itself as targets are done.
class NextTarget {
public:
    // Call every frame while the tool is in use; waiting(o) says whether a
    // target still needs the tool (by default: its area is on).
    template <class Waiting>
    void Follow(engine::Component& owner, engine::Object& tool, const std::vector<engine::Handle<engine::Object>>& targets,
                engine::Object* tip, Waiting waiting);
    void Follow(engine::Component& owner, engine::Object& tool, const std::vector<engine::Handle<engine::Object>>& targets,
                engine::Object* tip = nullptr);
    void Stop(engine::Component& owner);

private:
    void MarkOn(engine::Component& owner, engine::Object& tool, engine::Object* target, engine::Object* tip);
    engine::Handle<engine::Object> current;
    bool marked = false;
};

bool Waiting(const engine::Object& target);

template <class WaitingFn>
void NextTarget::Follow(engine::Component& owner, engine::Object& tool, const std::vector<engine::Handle<engine::Object>>& targets,
                        engine::Object* tip, WaitingFn waiting) {
    engine::Object* next = nullptr;
    for (const auto& h : targets)
        if (engine::Object* t = h.Get(); t && waiting(*t)) {
            next = t;
            break;
        }
    MarkOn(owner, tool, next, tip);
}

} // namespace bathroom
