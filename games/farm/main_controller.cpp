/*
 * Moves the guide between two places and plays its talk. Show and Hiden start a 1 s move and
 * return at once, so a caller has to wait by itself before the next step, as the harvest routine
 * does with its pauses.
 */
#include "games/farm/main_controller.h"

#include "games/farm/farm_sound.h"
#include "games/farm/skeleton_access.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

namespace {
constexpr int kInSound = 2;
constexpr int kOutSound = 3;
} // namespace

ENGINE_DEFINE_COMPONENT(MainController)
void MainController::Describe(engine::TypeBuilder<MainController>& t) {
    t.Field("skeletonAnimation", &MainController::skeletonAnimation)
        .Field("moveFrom", &MainController::moveFrom)
        .Field("moveTo", &MainController::moveTo)
        .Operation("Show", [](MainController& m) { m.Show(); })
        .Operation("Hiden", [](MainController& m) { m.Hiden(); })
        .Operation("PlayTalk", [](MainController& m) { m.PlayTalk(); });
}

void MainController::Show() {
    engine::Tween::Move(&GetObject(), moveTo, 1).SetEase(engine::Ease::Linear);
    FarmSound::PlaySoundUI(kInSound);
}

void MainController::Hiden() {
    engine::Tween::Move(&GetObject(), moveFrom, 1).SetEase(engine::Ease::Linear);
    FarmSound::PlaySoundUI(kOutSound);
}

void MainController::PlayTalk() {
    // A call during a talk is dropped, not queued; otherwise the first talk's end would switch to
    // "idle" in the middle of the second.
    if (isTalking) return;
    StartRoutine(Talk());
}

// The talk clip is played without looping, and the looping "idle" takes over after 3.3 s, well
// within the harvest's 5 s wait.
engine::Routine MainController::Talk() {
    isTalking = true;
    PlayAnimationSpine("idle2", false);
    co_await engine::Wait(kTalkSeconds);
    isTalking = false;
    PlayAnimationSpine("idle", true);
}

void MainController::PlayAnimationSpine(const std::string& name, bool loop) {
    if (skeletonAnimation) SkeletonAccess::Play(skeletonAnimation.Get(), name, loop);
}

} // namespace com::wrenlet::mirel::farm
