/*
 * Moves the plot tools and turns a release over a step into that step's work. Show slides a tool
 * in and then enables dragging; contacts on the way are gathered in `touched`, and StopDrag starts
 * the step that `touched` picks for the tool's position. Between drags the tool wiggles, and that
 * sequence is killed before a drag or a slide out. Each concrete tool mainly supplies StepOn,
 * which decides the kind of step it can work on.
 */
#include "games/farm/plot_tools.h"

#include "games/farm/effect_helper.h"
#include "games/farm/item_drag.h"
#include "games/farm/plot_steps.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

namespace {
constexpr float kSlideSeconds = 0.5f;
} // namespace

// One round is a 1 s pause and a 2 s rotation punch, with a 1 s scale pulse joined to it if
// pulseScale is above 0. It repeats until the caller kills the returned sequence.
engine::Sequence StartIdleWiggle(engine::Object& obj, float degrees, float pulseScale) {
    engine::Sequence s = engine::Sequence::Create();
    s.AppendInterval(1).Append(engine::Tween::PunchRotation(&obj, degrees, {.seconds = 2, .vibrato = 3}));
    if (pulseScale > 0) s.Join(engine::Tween::PunchScale(&obj, {pulseScale, pulseScale, 0}, {.seconds = 1, .vibrato = 2}));
    s.SetTarget(&obj).SetDelay(1).SetLoops(-1);
    return s;
}

ENGINE_DEFINE_COMPONENT(PlotTool)
void PlotTool::Describe(engine::TypeBuilder<PlotTool>& t) {
    t.Field("moveForm", &PlotTool::moveForm)
        .Field("moveTo", &PlotTool::moveTo)
        .Field("itemDrag", &PlotTool::itemDrag)
        .Field("colliderActived", &PlotTool::colliderActived)
        .Field("wiggleDegrees", &PlotTool::wiggleDegrees)
        .Field("pulseScale", &PlotTool::pulseScale)
        .Operation("Show", [](PlotTool& p) { p.Show(); })
        .Operation("Hiden", [](PlotTool& p) { p.Hiden(); });
}

void PlotTool::OnStart() {
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    if (subscribed || !itemDrag) return;
    subscribed = true;
    // The end of a drag restarts the wiggle that StartDrag stopped.
    itemDrag->Listen(this, {.start = &PlotTool::StartDrag, .stop = &PlotTool::StopDrag, .end = &PlotTool::RunIdleAnim});
}

PlotStep* PlotTool::StepOf(engine::ContactArea& area) const {
    PlotStep* step = StepOn(area.GetObject());
    // StepOn searches the parents, so another area below the same step would match too; only the
    // step's own area counts.
    return step && step->area.Get() == &area ? step : nullptr;
}

void PlotTool::OnContactEnter(engine::ContactArea& other) {
    if (PlotStep* step = StepOf(other)) {
        touched.Enter(step, &other);
        _target = step;
    }
}

void PlotTool::OnContactExit(engine::ContactArea& other) {
    if (PlotStep* step = StepOf(other)) {
        touched.Exit(step);
        // Leaving one step may leave the tool over another, so the target is chosen afresh from
        // those still touched.
        _target = touched.Current(GetObject().Position().XY());
    }
}

void PlotTool::Show() {
    engine::Tween::Move(&GetObject(), moveTo, kSlideSeconds).OnComplete(engine::WeakCall(this, [](PlotTool& self) {
        // Back at rest here from now on: a missed drop returns on screen.
        if (self.itemDrag) self.itemDrag->ResetPosition(self.moveTo);
        // Left until the slide is over, so the rest position is set before the tool can be
        // dragged.
        if (self.colliderActived) self.colliderActived->SetEnabled(true);
        if (self.itemDrag) self.itemDrag->SetEnabled(true);
        self.RunIdleAnim();
    }));
}

void PlotTool::Hiden() {
    // Snapped to its rest place first, so it slides out from there wherever the child had left it.
    GetObject().SetPosition(moveTo);
    if (colliderActived) colliderActived->SetEnabled(false);
    if (itemDrag) itemDrag->SetEnabled(false);
    sequence.Kill();
    // After the kill, as a wiggle stopped halfway leaves the tool tilted.
    DefaultIdle();
    engine::Handle<engine::Object> obj(&GetObject());
    engine::Tween::Move(&GetObject(), moveForm, kSlideSeconds).OnComplete([obj] {
        if (obj) obj->SetActive(false);
    });
}

void PlotTool::Stop() {
    GetObject().SetPosition(moveTo);
    if (itemDrag) itemDrag->SetEnabled(true);
    if (colliderActived) colliderActived->SetEnabled(true);
}

void PlotTool::StartDrag() {
    DefaultIdle();
    sequence.Kill();
    EffectHelper::Pick(GetObject().Position());
}

void PlotTool::StopDrag() {
    // Asks `touched` again instead of using _target, so the position at the release decides
    // between several steps.
    PlotStep* step = touched.Current(GetObject().Position().XY());
    if (!step) {
        EffectHelper::Miss();
        return;
    }
    EffectHelper::Pick(GetObject().Position());
    touched.Clear(); // acted on: the next release needs a new touch
    _target = nullptr;
    // A step not armed or already started ignores this, but the tool still returns to rest.
    step->Actived();
    Stop();
}

void PlotTool::RunIdleAnim() {
    // Ends the earlier wiggle first, or two would turn the same object and the older could no
    // longer be killed through `sequence`.
    sequence.Kill();
    sequence = StartIdleWiggle(GetObject(), wiggleDegrees, pulseScale);
}

void PlotTool::DefaultIdle() { GetObject().SetLocalRotation(0); }

// ---- the four tools -------------------------------------------------------

ENGINE_DEFINE_COMPONENT(XengDao)
void XengDao::Describe(engine::TypeBuilder<XengDao>&) {}
// A tool finds only its own kind of step: the digging spade over a NapDat gets null, so a release
// there counts as a miss.
PlotStep* XengDao::StepOn(engine::Object& obj) const { return obj.GetComponentInParent<DaoHo>(); }
void XengDao::Stop() {
    if (itemDrag) itemDrag->StopDrag();
    PlotTool::Stop();
}

ENGINE_DEFINE_COMPONENT(XengNap)
void XengNap::Describe(engine::TypeBuilder<XengNap>&) {}
PlotStep* XengNap::StepOn(engine::Object& obj) const { return obj.GetComponentInParent<NapDat>(); }

ENGINE_DEFINE_COMPONENT(MatTroi)
void MatTroi::Describe(engine::TypeBuilder<MatTroi>&) {}
PlotStep* MatTroi::StepOn(engine::Object& obj) const { return obj.GetComponentInParent<ChieuNang>(); }

ENGINE_DEFINE_COMPONENT(TuiPhan)
void TuiPhan::Describe(engine::TypeBuilder<TuiPhan>&) {}
PlotStep* TuiPhan::StepOn(engine::Object& obj) const { return obj.GetComponentInParent<BonPhan>(); }

} // namespace com::wrenlet::mirel::farm
