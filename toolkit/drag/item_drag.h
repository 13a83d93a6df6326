#pragma once
// The drag items of the tool scenes (car, dog): an item the child presses,
// drags onto a target and lets go. The item only moves; whether a drop did
// anything is decided by the targets, through contact with the item's area
// (they recognise it by its tag, e.g. "ItemDrag"), and a target that is done
// calls the item's Finish through its event.
//
//   ItemDrag        comes in from m_FromPosition (1 s), is touchable
//                   m_TimeStart seconds after it is in place, then pulses.
//   ItemDragInBar   an item in a tool bar: it waits greyed (its first
//                   child's sprite at 0.5 grey) and untouchable until
//                   Active(); pressed, it stops pulsing and shows at 1.2
//                   times its size; it is dragged at depth 10.
//
// Both: pressed, the item fires m_OnDragging and follows the finger keeping
// the grab point; released, it fires m_OnEndDrag and (m_HasRollBack) glides
// back to its rest place after 0.1 s in 0.5 s, where its pulse starts again.
// Finish() fires m_OnEndDrag at once with the area off, glides home, leaves
// to m_FromPosition and fires m_NextStep 2.1 s after the call.
//
// States: Entering -> [Waiting ->] Idle <-> Held -> GlidingBack -> Idle ...
// -> Finishing -> Gone. Invariants the scenes rely on:
//   - the rest place is recorded on the first frame, before the entry move;
//   - nothing is touchable before it is in place (entry move over) and
//     m_TimeStart has passed;
//   - a press cancels a pending glide back and its pulse restart, so the item
//     never moves under a holding finger;
//   - Finish runs once (a second call is ignored) and m_NextStep fires once;
//   - a hold ends when the item is hidden (the engine lets go of the finger).
//
// The one scene reaction: Finish tells every live DragStepReaction of the
// world (drag_step_reaction.h), e.g. the car's manager playing its
// character's chapter animation.
//
// Scene data names them ItemDrag and ItemDragInBar (the farm's own drag item
// is farm.ItemDrag).
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "toolkit/next_touch.h"

namespace engine {
class ContactArea;
}

// What ItemDrag and ItemDragInBar share; scenes place one of the two.
class DragItemBase : public engine::Component, public toolkit::TouchReadiness {
    ENGINE_COMPONENT(DragItemBase, engine::Component)

public:
    enum class State { Entering, Waiting, Idle, Held, GlidingBack, Finishing, Gone };

    static constexpr float kEntrySeconds = 1;
    static constexpr float kRollBackDelay = 0.1f;
    static constexpr float kRollBackSeconds = 0.5f;
    static constexpr float kExitWait = 1;       // from the start of one finish move to the next
    static constexpr float kPulseAmount = 0.12f;
    static constexpr float kPulseSeconds = 1;

    float m_TimeStart = 0.5f;
    bool m_HasRollBack = true;
    bool m_HasActiveAnimation = true;
    engine::Vec3 m_FromPosition;                  // local; where it enters from and leaves to
    engine::Ease m_EaseRollBack = engine::Ease::InBack;
    engine::Event<> m_OnDragging;
    engine::Event<> m_OnEndDrag;
    engine::Event<> m_NextStep;
    engine::Vec2 m_DefaultPosition;               // local rest place
    engine::Vec2 m_OffSet;                        // item minus pointer at the press
    engine::Handle<engine::ContactArea> m_Box2D;  // the object's own area when not set

    void OnCreate() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    // The idle pulse: scale 1, then an endless yoyo punch of 0.12 over 1 s.
    void ActiveDefault();
    // Glides home 0.1 s from now, in 0.5 s; the pulse restarts on arrival.
    void RollBack();
    void Finish();

    State GetState() const { return state; }
    // Takes a press now: contact area on and the item idle or gliding back.
    bool Touchable() const;
    bool ReadyForTouch() const override { return Touchable(); }

protected:
    virtual float DragDepth() const { return 0; }
    // What a variant adds to a press and to the start of Finish.
    virtual void Pressed() {}
    virtual void Finishing() {}

    // The entry move from m_FromPosition (when m_HasActiveAnimation).
    void StartEntry();
    // Makes the item touchable (Idle, area on) m_TimeStart seconds after the
    // entry move is over; with pulseThen the idle pulse starts at that moment.
    void BecomeUsable(bool pulseThen);
    void RecordRest();
    void SetBoxEnabled(bool on);
    void SetAnimatorEnabled(bool on);
    void CancelRollBack();
    bool EntryRunning() const { return entry.IsActive(); }
    engine::Object* FirstChild() const;

    State state = State::Entering;

private:
    engine::Routine Usable(bool pulseThen);
    engine::Routine GlideBack();
    engine::Routine FinishMoves();

    engine::TweenHandle entry;
    engine::TweenHandle pulse;
    engine::TweenHandle glide;
    engine::RoutineId glideRoutine = 0;
    engine::RoutineId usableRoutine = 0;
    double entryEnds = 0; // game time at which the entry move is over
};

class ItemDrag : public DragItemBase {
    ENGINE_COMPONENT(ItemDrag, DragItemBase)

public:
    void OnStart() override;
};

class ItemDragInBar : public DragItemBase {
    ENGINE_COMPONENT(ItemDragInBar, DragItemBase)

public:
    static constexpr float kHeldScale = 1.2f;
    static constexpr float kDragDepth = 10;

    bool m_HasActiveOnStart = false;
    float m_ScaleMove = 1; // held for the scenes; the item does not read it

    void OnStart() override;
    // Makes a waiting item usable: pulse at once, touchable after
    // m_TimeStart (counted from when it is in place), first child white.
    void Active();

protected:
    float DragDepth() const override { return kDragDepth; }
    void Pressed() override;
    void Finishing() override;

private:
    void Grey(bool grey);
    bool activatePending = false;
};
