/*
 * Plays matching animations on the head and tail skeletons and times the return to idle. PlayAnim
 * starts a happy pair, then ResetIdle replaces the waiting routine whose id is kept in `count`, so
 * at most one return to idle is pending.
 */
#include "games/dog/animation_helper.h"

#include "platform/anim/skeleton.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "shell/con_troller_sound.h"

ENGINE_DEFINE_COMPONENT(AnimationHelper)

void AnimationHelper::Describe(engine::TypeBuilder<AnimationHelper>& t) {
    t.Field("spineDau", &AnimationHelper::spineDau)
        .Field("spineDuoi", &AnimationHelper::spineDuoi)
        .Field("timeVui1", &AnimationHelper::timeVui1)
        .Field("timeVui2", &AnimationHelper::timeVui2)
        .Operation("PlayAnim", [](AnimationHelper& a, int type) { a.PlayAnim(type); })
        .Operation("PlayIdle", [](AnimationHelper& a) { a.PlayIdle(); })
        .Operation("PlaySound", [](AnimationHelper& a) { a.PlaySound(); });
}

void AnimationHelper::PlayAnim(int type) {
    switch (type) {
    case 1:
        Play("dau_vuive", "duoi2");
        ResetIdle(timeVui1);
        break;
    case 2:
        Play("dau_vuive2", "duoi2");
        ResetIdle(timeVui2);
        break;
    default:
        // The pending return is dropped first; left running, it would play idle again later and
        // could still bark.
        if (count) StopRoutine(count), count = 0;
        PlayIdle();
        break;
    }
}

void AnimationHelper::PlayIdle() { Play("dau_idle", "duoi1"); }

void AnimationHelper::ResetIdle(float time) {
    if (count) StopRoutine(count);
    count = StartRoutine(BackToIdle(time));
}

engine::Routine AnimationHelper::BackToIdle(float time) {
    // Waiting a frame before the bark means that two PlayAnim calls in one frame bark once, as the
    // second stops the first routine here.
    co_await engine::NextFrame();
    PlaySound();
    co_await engine::Wait(time);
    // Zeroed because this routine is ending, so a later ResetIdle does not try to stop a finished
    // one.
    count = 0;
    PlayIdle();
}

void AnimationHelper::PlaySound() {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->soundDog(engine::Rng().Range(0, kBarks));
}

void AnimationHelper::Play(const char* head, const char* tail) {
    if (engine::Skeleton* s = spineDau.Get()) s->PlayAnimation(0, head, true);
    if (engine::Skeleton* s = spineDuoi.Get()) s->PlayAnimation(0, tail, true);
}
