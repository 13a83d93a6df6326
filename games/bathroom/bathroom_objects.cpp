/*
 * Gives the bathroom's stages their shared trace, cheer and next-touch mark. NextTarget remembers
 * its current target between frames, so that Follow can be called constantly and still set a new
 * mark only on a change.
 */
#include "games/bathroom/bathroom_objects.h"

#include "games/bathroom/bathroom_manager.h"
#include "games/chores/chores_steps.h"
#include "games/drawing/drawn_final.h"
#include <string>

#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "toolkit/next_touch.h"

namespace bathroom {

void TraceStage(Stage stage, bool done) {
    const int n = int(stage);
    engine::Trace("bathroom", "stage " + std::to_string(n) + " " + (done ? "done" : kStageNames[size_t(n)]));
}

void NextStage(Stage done) {
    TraceStage(done, true);
    // Goodbye is the last stage: one further, 12, would read past the twelve entries of
    // kStageNames.
    if (done != Stage::Goodbye) TraceStage(Stage(int(done) + 1));
}

void Cheer(const engine::Object* at) {
    // Without a live manager a step still finishes, just with no cheer.
    if (BathroomManager* manager = BathroomManager::Instance.Get()) manager->Cheer(at);
}

bool Waiting(const engine::Object& target) {
    return target.ActiveInHierarchy() && !target.DestroyQueued() && chores::AreasOn(target);
}

void NextTarget::Follow(engine::Component& owner, engine::Object& tool, const std::vector<engine::Handle<engine::Object>>& targets,
                        engine::Object* tip) {
    Follow(owner, tool, targets, tip, [](const engine::Object& t) { return Waiting(t); });
}

void NextTarget::MarkOn(engine::Component& owner, engine::Object& tool, engine::Object* target, engine::Object* tip) {
    if (marked && current.Get() == target) return;
    // The old target's mark goes first, also when no target is left and no new mark follows.
    toolkit::NextTouch::Clear(owner);
    current = target;
    marked = target != nullptr;
    if (!target) return;
    // A board to wipe: the drag ends on its dirt still left, with the board's
    // pen (the part that wipes) arriving there unless a tip is given.
    if (const DrawnFinal* board = target->GetComponent<DrawnFinal>(); board && !tip) tip = board->pen.Get();
    toolkit::NextTouch::Drag(owner, tool, *target, {.tip = tip, .endOn = &DrawnFinal::DirtOn});
}

// Forgetting the target as well lets a later Follow mark the same one again.
void NextTarget::Stop(engine::Component& owner) {
    toolkit::NextTouch::Clear(owner);
    current.Reset();
    marked = false;
}

} // namespace bathroom
