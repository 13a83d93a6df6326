#pragma once
// AnimationHelper: the dog's head and tail. Two skeletons play together:
// idle is "dau_idle" with "duoi1"; happy kind 1 is "dau_vuive" with a
// wagging "duoi2" for timeVui1 seconds, kind 2 "dau_vuive2" with "duoi2" for
// timeVui2 seconds, and then idle again. A happy animation replaces one that
// is still playing (its return to idle is dropped) and the dog barks on the
// next frame (one of its three voice clips).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class Skeleton;
}

class AnimationHelper : public engine::Component {
    ENGINE_COMPONENT(AnimationHelper, engine::Component)

public:
    static constexpr int kBarks = 3;

    engine::Handle<engine::Skeleton> spineDau;  // head
    engine::Handle<engine::Skeleton> spineDuoi; // tail
    float timeVui1 = 3;
    float timeVui2 = 3;
    engine::RoutineId count = 0; // the running return to idle

    // 1 or 2: happy; anything else: idle at once.
    void PlayAnim(int type);
    void PlayIdle();
    void ResetIdle(float time);
    void PlaySound();

private:
    engine::Routine BackToIdle(float time);
    void Play(const char* head, const char* tail);
};
