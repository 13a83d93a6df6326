/*
 * Runs one dance at a time on a skeleton. PlayDance refuses or accepts a request, starts the
 * animation and leaves the timing to the Dance routine, which brings idle back when the seconds
 * are over. The flag check links the two: PlayDance sets it, Dance clears it, and while it is set
 * new requests return false. The camera holder at the end is separate from the dancing.
 */
#include "games/character/dance_chapter_controller.h"

#include "games/character/character_sound.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/camera.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(DanceChapterController)
void DanceChapterController::Describe(engine::TypeBuilder<DanceChapterController>& t) {
    t.Field("skeleton", &DanceChapterController::skeleton)
        .Field("roots", &DanceChapterController::roots)
        .Field("danceAnimation", &DanceChapterController::danceAnimation)
        .Field("danceTime", &DanceChapterController::danceTime)
        .Field("idleAnimation", &DanceChapterController::idleAnimation)
        .Operation("PlayDance", [](DanceChapterController& d, int id) { d.PlayDance(id); });
}

bool DanceChapterController::PlayDance(int id) {
    if (check) return false;
    if (id < 0 || id >= int(danceAnimation.size())) {
        engine::LogWarning("DanceChapterController " + GetObject().Path() + ": no dance " + std::to_string(id));
        return false;
    }
    const std::string& name = danceAnimation[size_t(id)];
    float seconds = id < int(danceTime.size()) ? danceTime[size_t(id)] : 0;
    // With three dances and two times, id 2 comes here; without a skeleton the time is 0.
    if (id >= int(danceTime.size())) {
        // A dance without its time lasts one play of its animation.
        seconds = skeleton ? skeleton->Duration(name) : 0;
        engine::LogWarning("DanceChapterController: dance " + std::to_string(id) + " has no time; it lasts " +
                           std::to_string(seconds) + " s");
    }
    // Set before the routine is started, because the end of that routine is what clears it.
    check = true;
    ++dances;
    sound::Play(sound::kSuccess);
    // Looped, so an animation shorter than its time keeps going until Dance switches to idle.
    PlayAnimation(name, true);
    StartRoutine(Dance(seconds));
    return true;
}

engine::Routine DanceChapterController::Dance(float seconds) {
    co_await engine::Wait(seconds);
    PlayAnimation(idleAnimation, true);
    check = false;
}

void DanceChapterController::PlayAnimation(const std::string& anim, bool loop) {
    if (engine::Skeleton* s = skeleton.Get()) s->PlayAnimation(0, anim, loop);
}

ENGINE_DEFINE_COMPONENT(DanceManager)
void DanceManager::Describe(engine::TypeBuilder<DanceManager>& t) { t.Field("mainCamera", &DanceManager::mainCamera); }

void DanceManager::OnCreate() {
    MonoSingleton<DanceManager>::OnCreate();
    // A camera set in the scene wins; the main one only fills an empty field.
    if (!mainCamera) mainCamera = engine::Camera::Main();
}

} // namespace com::wrenlet::mirel::dance
