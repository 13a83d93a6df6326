/*
 * Runs a drag item from its way in to its way out, as a state machine driven by pointer calls,
 * waits and tweens. OnStart records the rest place, starts the entry and, at once or through
 * Active(), schedules Usable, which turns the contact area on. Press and release move the item
 * between Held, Idle and GlidingBack; Finish ends it through FinishMoves. Delayed steps are
 * guarded by the state and the stored routine ids, so a new action cancels the old wait before it
 * sets its own state.
 */
#include "toolkit/drag/item_drag.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/input/pointer_event.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"
#include "toolkit/drag/drag_step_reaction.h"

ENGINE_DEFINE_COMPONENT(DragItemBase)
ENGINE_DEFINE_COMPONENT(ItemDrag)
ENGINE_DEFINE_COMPONENT(ItemDragInBar)

void DragItemBase::Describe(engine::TypeBuilder<DragItemBase>& t) {
    t.Field("m_TimeStart", &DragItemBase::m_TimeStart)
        .Field("m_HasRollBack", &DragItemBase::m_HasRollBack)
        .Field("m_HasActiveAnimation", &DragItemBase::m_HasActiveAnimation)
        .Field("m_FromPosition", &DragItemBase::m_FromPosition)
        .Field("m_EaseRollBack", &DragItemBase::m_EaseRollBack)
        .Field("m_OnDragging", &DragItemBase::m_OnDragging)
        .Field("m_OnEndDrag", &DragItemBase::m_OnEndDrag)
        .Field("m_NextStep", &DragItemBase::m_NextStep)
        .Field("m_Box2D", &DragItemBase::m_Box2D)
        .Operation("ActiveDefault", [](DragItemBase& d) { d.ActiveDefault(); })
        .Operation("RollBack", [](DragItemBase& d) { d.RollBack(); })
        .Operation("Finish", [](DragItemBase& d) { d.Finish(); });
}

void ItemDrag::Describe(engine::TypeBuilder<ItemDrag>&) {}

void ItemDragInBar::Describe(engine::TypeBuilder<ItemDragInBar>& t) {
    t.Field("m_HasActiveOnStart", &ItemDragInBar::m_HasActiveOnStart)
        .Field("m_ScaleMove", &ItemDragInBar::m_ScaleMove)
        .Operation("Active", [](ItemDragInBar& d) { d.Active(); });
}

// ---- shared ------------------------------------------------------------

void DragItemBase::OnCreate() {
    if (!m_Box2D) m_Box2D = GetObject().GetComponent<engine::ContactArea>();
    // Untouchable from the first frame it is seen until it is ready.
    SetBoxEnabled(false);
}

void DragItemBase::RecordRest() {
    engine::Vec3 p = GetObject().LocalPosition();
    m_DefaultPosition = {p.x, p.y};
}

// From() makes the item start at m_FromPosition and travel to where it stands now, so RecordRest
// has to run first. At game time 5, entryEnds becomes 6, or stays 5 without the animation.
void DragItemBase::StartEntry() {
    entryEnds = GetWorld()->Time().time;
    if (!m_HasActiveAnimation) return;
    entry = engine::Tween::LocalMove(&GetObject(), m_FromPosition, kEntrySeconds).From();
    entryEnds += kEntrySeconds;
}

// A second call replaces the pending wait, so m_TimeStart counts anew and just one routine can
// turn the area on.
void DragItemBase::BecomeUsable(bool pulseThen) {
    if (usableRoutine) StopRoutine(usableRoutine);
    usableRoutine = StartRoutine(Usable(pulseThen));
}

// Waits out what is left of the entry move: begun 0.4 s into the 1 s move with m_TimeStart 0.5, it
// waits 0.6 s, then 0.5 s. Once the move is over, the first wait is skipped.
engine::Routine DragItemBase::Usable(bool pulseThen) {
    const double inPlace = entryEnds - GetWorld()->Time().time;
    if (inPlace > 0) co_await engine::Wait(float(inPlace));
    co_await engine::Wait(m_TimeStart);
    if (state != State::Entering && state != State::Waiting) co_return; // finished meanwhile
    state = State::Idle;
    if (pulseThen) ActiveDefault();
    SetBoxEnabled(true);
}

bool DragItemBase::Touchable() const {
    return (state == State::Idle || state == State::GlidingBack) && m_Box2D && m_Box2D->Enabled();
}

void DragItemBase::ActiveDefault() {
    engine::Object* o = &GetObject();
    // The old pulse is killed and the scale set to 1 first; otherwise a restart would begin from a
    // half-grown size.
    pulse.Kill();
    o->SetLocalScale(1);
    pulse = engine::Tween::PunchScale(o, {kPulseAmount, kPulseAmount, kPulseAmount}, kPulseSeconds, 0, 0)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void DragItemBase::OnPointerDown(const engine::PointerEvent& e) {
    if (!Touchable()) return;
    CancelRollBack();
    state = State::Held;
    m_OnDragging.Invoke();
    engine::Vec3 p = GetObject().Position();
    m_OffSet = {p.x - e.world.x, p.y - e.world.y};
    SetAnimatorEnabled(true);
    Pressed();
}

void DragItemBase::OnPointerDrag(const engine::PointerEvent& e) {
    if (state != State::Held || !m_Box2D || !m_Box2D->Enabled()) return;
    GetObject().SetPosition({e.world.x + m_OffSet.x, e.world.y + m_OffSet.y, DragDepth()});
}

void DragItemBase::OnPointerUp(const engine::PointerEvent&) {
    if (state != State::Held || !m_Box2D || !m_Box2D->Enabled()) return;
    // Idle is set before the event because a listener may call Finish or RollBack at once; the
    // check after it then sees the changed state and starts no second glide.
    state = State::Idle;
    SetAnimatorEnabled(true);
    m_OnEndDrag.Invoke();
    if (m_HasRollBack && state == State::Idle) RollBack();
}

void DragItemBase::OnDisable() {
    // Hidden while held: the engine lets go of the finger without a release.
    if (state == State::Held) state = State::Idle;
}

void DragItemBase::RollBack() {
    if (state == State::Finishing || state == State::Gone) return;
    CancelRollBack();
    state = State::GlidingBack;
    glideRoutine = StartRoutine(GlideBack());
}

engine::Routine DragItemBase::GlideBack() {
    co_await engine::Wait(kRollBackDelay);
    glide = engine::Tween::LocalMove(&GetObject(), {m_DefaultPosition.x, m_DefaultPosition.y, 0}, kRollBackSeconds)
                .SetEase(m_EaseRollBack);
    co_await engine::Wait(kRollBackSeconds);
    state = State::Idle;
    ActiveDefault();
}

// Stops both halves: the routine, which would later set Idle and restart the pulse, and the tween,
// which would keep moving the item. The item stays where it is at that moment.
void DragItemBase::CancelRollBack() {
    if (glideRoutine) StopRoutine(glideRoutine);
    glideRoutine = 0;
    glide.Kill();
}

void DragItemBase::Finish() {
    if (state == State::Finishing || state == State::Gone) {
        engine::Log("ItemDrag: " + GetObject().Name() + " is already finishing; Finish ignored");
        return;
    }
    for (DragStepReaction* r : GetWorld()->FindObjectsOfType<DragStepReaction>()) r->DragStepFinished(GetObject());
    // A wait still pending from BecomeUsable would otherwise run on into the exit.
    if (usableRoutine) StopRoutine(usableRoutine);
    CancelRollBack();
    // Set before the event below, so a listener that calls RollBack or Finish again is turned
    // away.
    state = State::Finishing;
    Finishing();
    SetBoxEnabled(false);
    m_OnEndDrag.Invoke();
    StartRoutine(FinishMoves());
}

// Each move takes 0.5 s but the next step comes 1 s after its start, so the item rests 0.5 s at
// home and 0.5 s at m_FromPosition before m_NextStep: 0.1 + 1 + 1 = 2.1 s.
engine::Routine DragItemBase::FinishMoves() {
    engine::Object* o = &GetObject();
    co_await engine::Wait(kRollBackDelay);
    engine::Tween::LocalMove(o, {m_DefaultPosition.x, m_DefaultPosition.y, 0}, kRollBackSeconds).SetEase(m_EaseRollBack);
    co_await engine::Wait(kExitWait);
    engine::Tween::LocalMove(o, m_FromPosition, kRollBackSeconds).SetEase(m_EaseRollBack);
    co_await engine::Wait(kExitWait);
    state = State::Gone;
    m_NextStep.Invoke();
}

void DragItemBase::SetBoxEnabled(bool on) {
    if (engine::ContactArea* box = m_Box2D.Get()) box->SetEnabled(on);
}

void DragItemBase::SetAnimatorEnabled(bool on) {
    if (auto* animator = GetObject().GetComponent<engine::Animator>()) animator->SetEnabled(on);
}

engine::Object* DragItemBase::FirstChild() const {
    return GetObject().ChildCount() > 0 ? GetObject().Child(0) : nullptr;
}

// ---- ItemDrag ------------------------------------------------------------

void ItemDrag::OnStart() {
    RecordRest();
    StartEntry();
    BecomeUsable(true);
}

// ---- ItemDragInBar -------------------------------------------------------

void ItemDragInBar::OnStart() {
    RecordRest();
    StartEntry();
    if (!m_Box2D) m_Box2D = GetObject().GetComponent<engine::ContactArea>();
    Grey(true);
    // Active() returns unless the state is Waiting, so this has to precede the call below.
    state = State::Waiting;
    if (m_HasActiveOnStart || activatePending) Active();
    else SetBoxEnabled(false);
}

// The state stays Waiting until Usable sets Idle, so a repeated call before then restarts the
// pulse and the wait; later calls do nothing.
void ItemDragInBar::Active() {
    if (!Started()) {
        activatePending = true; // becomes usable on its first frame
        return;
    }
    if (state != State::Waiting) return;
    // A rest place taken during the entry move would be a point on the way in.
    if (!EntryRunning()) RecordRest();
    ActiveDefault();
    Grey(false);
    BecomeUsable(false);
}

void ItemDragInBar::Pressed() {
    engine::Tween::Complete(&GetObject());
    GetObject().SetLocalScale(kHeldScale);
}

// Runs before FinishMoves starts its tweens, so completing the object's tweens here cannot cut
// those short.
void ItemDragInBar::Finishing() {
    Grey(true);
    engine::Tween::Complete(&GetObject());
}

void ItemDragInBar::Grey(bool grey) {
    engine::Object* child = FirstChild();
    if (!child) return;
    if (auto* sprite = child->GetComponent<engine::SpriteRenderer>())
        sprite->color = grey ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::White();
}
