#pragma once
// What the bathroom's stages add to the shared chores steps
// (games/chores/chores_steps.h): the character's reaction to a finished
// step, and the next-touch mark of a tool that works through a row of
// targets. Namespace bathroom keeps the names apart from the other games'
// in a unity build.
#include <array>
#include <vector>

#include "platform/core/handle.h"

namespace engine {
class Component;
class Object;
} // namespace engine

namespace bathroom {

// The steps of the bathroom in play order: their numbers and names in the
// trace ("bathroom: stage 5 rinse", "stage 5 done"), which the scenario and
// the monkey's depth follow.
enum class Stage { Teddy = 1, Bottle, Foam, Scrub, Rinse, Wipe, BasinRinse, Floor, Pour, Brush, Goodbye };
inline constexpr std::array kStageNames{"", "teddy", "bottle", "foam", "scrub", "rinse", "wipe",
                                        "basin rinse", "floor", "pour", "brush", "goodbye"};
void TraceStage(Stage stage, bool done = false);
// One step done and the next begun.
void NextStage(Stage done);

// A step is done: the cheer sound and the character's happy reaction
// (BathroomManager::Cheer), with the step effect at `at` when given.
void Cheer(const engine::Object* at = nullptr);

// A target still waits for the tool: live, shown, its contact area on.
bool Waiting(const engine::Object& target);

// The next-touch mark of a tool that works on a row of targets (foam
// patches to scrub or rinse, basin parts to wipe): the tool is marked to
// be dragged onto the first target still waiting (onto the dirt left on
// it, for a drawing board), and the mark moves on by itself as targets are
// done. Follow is called every frame the tool is in
// use; the mark changes only when its target does.
class NextTarget {
public:
    template <class WaitingFn>
    void Follow(engine::Component& owner, engine::Object& tool, const std::vector<engine::Handle<engine::Object>>& targets,
                engine::Object* tip, WaitingFn waiting) {
        engine::Object* next = nullptr;
        for (const auto& h : targets)
            if (engine::Object* t = h.Get(); t && waiting(*t)) {
                next = t;
                break;
            }
        MarkOn(owner, tool, next, tip);
    }
    void Follow(engine::Component& owner, engine::Object& tool, const std::vector<engine::Handle<engine::Object>>& targets,
                engine::Object* tip = nullptr);
    void Stop(engine::Component& owner);

private:
    void MarkOn(engine::Component& owner, engine::Object& tool, engine::Object* target, engine::Object* tip);
    engine::Handle<engine::Object> current;
    bool marked = false;
};

} // namespace bathroom
