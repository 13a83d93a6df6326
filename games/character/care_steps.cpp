/*
 * Leads the child through the care steps one by one. CareStep only holds settings; CareSteps puts
 * the tools out of sight in OnCreate, reports unusable steps in OnStart and then runs Play. For
 * each usable step Play calls Begin to set out the tool and hint, then waits until Done sees
 * enough reactions on the target. It then puts the tool away and pauses before the next step, and
 * after the last one fades to nextMode.
 */
#include "games/character/care_steps.h"

#include "games/character/care_target.h"
#include "games/character/character_sound.h"
#include "games/character/girl_actions.h"
#include "games/character/item_drag.h"
#include "games/character/mode_fade.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/trace.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(CareStep)
void CareStep::Describe(engine::TypeBuilder<CareStep>& t) {
    t.Field("tool", &CareStep::tool)
        .Field("target", &CareStep::target)
        .Field("reveal", &CareStep::reveal)
        .Field("reactions", &CareStep::reactions)
        .Field("showTool", &CareStep::showTool)
        .Field("enableTool", &CareStep::enableTool)
        .Field("openTarget", &CareStep::openTarget)
        .Field("putOn", &CareStep::putOn)
        .Field("tap", &CareStep::tap);
}

ENGINE_DEFINE_COMPONENT(CareSteps)
void CareSteps::Describe(engine::TypeBuilder<CareSteps>& t) {
    t.Field("steps", &CareSteps::steps)
        .Field("girl", &CareSteps::girl)
        .Field("loading", &CareSteps::loading)
        .Field("nextMode", &CareSteps::nextMode)
        .Field("stepPause", &CareSteps::stepPause)
        .Field("finishPause", &CareSteps::finishPause);
}

void CareSteps::OnCreate() {
    // Only the step under way shows its tool; the rest wait out of sight
    // (set here, so they never flash in the mode's first frame).
    for (auto& s : steps)
        if (s && s->tool && s->showTool && !s->tap) s->tool->SetActive(false);
}

void CareSteps::OnStart() {
    for (size_t i = 0; i < steps.size(); ++i) {
        // The same test as in Play, so what is reported here is what gets skipped there. Steps are
        // numbered from 1, as in the trace.
        const CareStep* s = steps[i].Get();
        if (!s || !s->tool || !s->target || !CareTargetOn(*s->target))
            engine::LogError("CareSteps " + GetObject().Path() + ": step " + std::to_string(i + 1) +
                             " needs a tool and a care target; it is passed over");
    }
    StartRoutine(Play());
}

// Reactions is compared as a running total, with no starting count taken off. Two steps sharing a
// target therefore need rising numbers: 1 for the first, 2 for the second. A target that has
// vanished counts as done, so the mode cannot hang on it.
bool CareSteps::Done(const CareStep& step) const {
    const CareTarget* t = step.target ? CareTargetOn(*step.target) : nullptr;
    return !t || t->Reactions() >= step.reactions;
}

// Uses tool and target without testing them; Play has already passed over steps that lack either.
void CareSteps::Begin(CareStep& step) {
    engine::Object* tool = step.tool.Get();
    if (step.reveal) step.reveal->SetActive(true);
    if (step.showTool) tool->SetActive(true);
    if (ItemDrag* d = tool->GetComponent<ItemDrag>(); d && step.enableTool) d->SetEnabled(true);
    if (step.openTarget)
        if (auto* area = step.target->GetComponent<engine::ContactArea>()) area->SetEnabled(true);
    if (step.tap) toolkit::NextTouch::Tap(*this, *tool);
    else toolkit::NextTouch::Drag(*this, *tool, *step.target);
}

engine::Routine CareSteps::Play() {
    // The counter is a member so that Current can report it; skipped steps still advance it.
    for (current = 0; current < int(steps.size()); ++current) {
        CareStep* step = steps[size_t(current)].Get();
        if (!step || !step->tool || !step->target || !CareTargetOn(*step->target)) continue;
        engine::Trace("character", "care step " + std::to_string(current + 1));
        Begin(*step);
        // The step may be destroyed while the routine is suspended, so from here on it is reached
        // through a handle.
        engine::Handle<CareStep> h(step);
        // (conditions read frame locals by reference: a lambda holding copies
        // inside a co_await expression is destroyed twice by the compiler)
        co_await engine::Until([&] { return !h || Done(*h); });
        toolkit::NextTouch::Clear(*this);
        sound::Play(sound::kSuccess);
        if (GirlActions* g = girl.Get()) g->React();
        // With the step gone its tool is unknown: nothing is put away, and the pause is left out
        // as well.
        if (!h) continue;
        engine::Object* tool = h->tool.Get();
        ItemDrag* drag = tool ? tool->GetComponent<ItemDrag>() : nullptr;
        // A tool that stays on the girl goes at once; any other finishes its
        // way back to the bar first, so it does not vanish from the hand.
        if (drag && !h->putOn) {
            engine::Handle<ItemDrag> d(drag);
            // Waits until the tool is neither held nor on its way back. A drag that is destroyed
            // or switched off also ends the wait, as those flags might then never change.
            co_await engine::Until([&] { return !d || !d->IsActiveAndEnabled() || (!d->isDrag && !d->isBack); });
        }
        if (drag) drag->SetEnabled(false);
        // A tapped button stays in view, matching OnCreate, which does not hide it either.
        if (tool && !h->tap) tool->SetActive(false);
        co_await engine::Wait(stepPause);
    }
    co_await engine::Wait(finishPause);
    sound::Play(sound::kFanfare);
    FadeToNextMode(GetObject(), loading.Get(), nextMode.Get());
}

} // namespace com::wrenlet::mirel::dance
