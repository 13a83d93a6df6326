#pragma once
// DanceChapterController: the dancer. A dance plays for its time and she
// goes back to idle; a dance asked for while one plays is dropped, not kept
// for later. DanceManager only holds the main camera.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/mono_singleton.h"

namespace engine {
class Camera;
class Skeleton;
} // namespace engine

namespace com::wrenlet::mirel::dance {

class DanceChapterController : public engine::Component {
    ENGINE_COMPONENT(DanceChapterController, engine::Component)
public:
    engine::Handle<engine::Skeleton> skeleton;
    engine::Handle<engine::Object> roots;
    std::vector<std::string> danceAnimation;
    std::vector<float> danceTime;
    std::string idleAnimation = "idle";
    bool check = false;

    // False when the dance was not started (one plays, or there is no such dance).
    bool PlayDance(int id);
    void PlayAnimation(const std::string& anim, bool loop);
    int Dances() const { return dances; }

private:
    engine::Routine Dance(float seconds);
    int dances = 0;
};

class DanceManager : public MonoSingleton<DanceManager> {
    ENGINE_COMPONENT(DanceManager, MonoSingleton<DanceManager>)
public:
    engine::Handle<engine::Camera> mainCamera;
    void OnCreate() override;
    engine::Camera* MainCamera() const { return mainCamera.Get(); }
};

} // namespace com::wrenlet::mirel::dance
