/*
 * Takes the scarecrow from waiting to waving. OnStart hooks up the drag and keeps the scarecrow
 * locked, ActivedPlay unlocks it, and contact with its target locks it again, plays the wave and
 * reports to PestStages. The placed flag ties these steps together: the contact sets it, and the
 * end of a drag and the delayed idle animation read it so that they don't undo the finished state.
 * MoveNext is a separate last step, run when the stage sends the scarecrow on.
 */
#include "games/farm/pests/bu_nhin.h"

#include "games/farm/effect_helper.h"
#include "games/farm/item_drag.h"
#include "games/farm/pests/pest_stages.h"
#include "games/farm/skeleton_access.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(BuNhin)
void BuNhin::Describe(engine::TypeBuilder<BuNhin>& t) {
    t.Field("skeletonAnimation", &BuNhin::skeletonAnimation)
        .Field("colliderActived", &BuNhin::colliderActived)
        .Field("itemDrag", &BuNhin::itemDrag)
        .Field("effectPos", &BuNhin::effectPos)
        .Field("target", &BuNhin::target)
        .Field("handEffect", &BuNhin::handEffect)
        .Field("clickHandEffect", &BuNhin::clickHandEffect)
        .Field("clickMoveHandEffect", &BuNhin::clickMoveHandEffect)
        .Field("soundBird", &BuNhin::soundBird)
        .Operation("ActivedPlay", [](BuNhin& b) { b.ActivedPlay(); })
        .Operation("MoveNext", [](BuNhin& b) { b.MoveNext(); });
}

namespace {
void SetPartShown(const engine::Handle<engine::Object>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
} // namespace

void BuNhin::OnStart() {
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    if (itemDrag) {
        itemDrag->Listen(this, {.start = &BuNhin::StartDrag, .stop = &BuNhin::StopDrag, .end = &BuNhin::EndDrag});
    }
    StartRoutine(StartIE());
}

engine::Routine BuNhin::StartIE() {
    // Locks the scarecrow until ActivedPlay. The activedPlay flag is set by the wave and not by
    // ActivedPlay, so an unlock made before this runs would be undone; PestStages leaves a second
    // between showing the object and unlocking it.
    if (!activedPlay && !placed) {
        if (colliderActived) colliderActived->SetEnabled(false);
        if (itemDrag) itemDrag->SetEnabled(false);
    }
    co_await engine::Wait(0.3f);
    // Checked again after the wait, because it may have been placed meanwhile and idle would
    // replace the wave.
    if (!placed) PlayAnimation("idle", true);
}

void BuNhin::ActivedPlay() {
    startPos = GetObject().Position();
    if (colliderActived) colliderActived->SetEnabled(true);
    if (itemDrag) itemDrag->SetEnabled(true);
    SetPartShown(target, true);
    SetPartShown(clickHandEffect, true);
    SetPartShown(soundBird, true);
}

void BuNhin::StartDrag() {
    SetPartShown(handEffect, true);
    EffectHelper::Pick(GetObject().Position());
    SetPartShown(clickHandEffect, false);
}

void BuNhin::EndDrag() {
    SetPartShown(handEffect, false);
    // The hint comes back only while there is still something to drag.
    if (!placed) SetPartShown(clickHandEffect, true);
}

void BuNhin::StopDrag() {
    // Set down on its spot it is no longer held, so a release here is a miss.
    SetPartShown(handEffect, false);
    EffectHelper::Miss();
}

void BuNhin::OnContactEnter(engine::ContactArea& other) {
    engine::Log("BuNhin" + other.GetObject().Name());
    // Only its own spot counts.
    if (placed || !target || &other.GetObject() != target.Get()) return;
    // Set before the other steps, so a second contact stops at the guard above and an EndDrag that
    // follows doesn't bring the hint back.
    placed = true;
    GetObject().SetPosition(target->Position());
    if (itemDrag) itemDrag->SetEnabled(false);
    PlayDuoiChim();
    if (PestStages* stages = PestStages::Instance()) stages->CheckFinishBatChim();
    other.SetEnabled(false);
    SetPartShown(handEffect, false);
    SetPartShown(clickHandEffect, false);
    // It stands on its spot now: the spot's outline and hint go.
    SetPartShown(target, false);
    Puff();
    if (colliderActived) colliderActived->SetEnabled(false);
}

void BuNhin::OnPointerDown(const engine::PointerEvent&) {
    if (!activedPlay) return;
    engine::Tween::Move(&GetObject(), startPos, 1).SetEase(engine::Ease::OutBack);
}

void BuNhin::PlayDuoiChim() {
    activedPlay = true;
    PlayAnimation("duoichim", true);
}

void BuNhin::PlayAnimation(const std::string& name, bool loop) { SkeletonAccess::Play(skeletonAnimation.Get(), name, loop); }

void BuNhin::Puff() {
    if (EffectHelper* fx = EffectHelper::Instance())
        fx->EffectBunhin(effectPos ? effectPos->Position() : GetObject().Position());
}

void BuNhin::MoveNext() { StartRoutine(MoveNextIE()); }

engine::Routine BuNhin::MoveNextIE() {
    SetPartShown(soundBird, false);
    PlayAnimation("idle", true);
    PlayAnimation("duoichim", false);
    // Three relative steps of 0.5 carry it 1.5 to the left in 3 x 0.77 = 2.31 seconds. The routine
    // waits for the first step only, so the looped wave and the puff come while it is still
    // moving.
    engine::Tween::MoveX(&GetObject(), -kStep, kStepSeconds)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(kSteps, engine::LoopType::Incremental);
    co_await engine::Wait(kStepSeconds);
    PlayAnimation("duoichim", true);
    co_await engine::Wait(0.2f);
    Puff();
}

} // namespace com::wrenlet::mirel::farm
