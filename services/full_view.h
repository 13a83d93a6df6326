#pragma once
// FullView: the banner-aware layout of a scene. At the end of its first
// frame it gives the interface layout a top padding of 75 plus the whole
// part of DataManager::bannerHeightPluss (held within 0..20), moves the scene
// camera to (0, MapHeightCamera(86), -10) and lays the interface out again;
// in a scene that shows the banner it asks for it 1 s later and fires
// ShowBannerEvent.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {
class Camera;
class UiLayout;
} // namespace engine

class FullView : public engine::Component {
    ENGINE_COMPONENT(FullView, engine::Component)

public:
    int bannerHeight = 0;    // held, not read
    float heightCamera = 0;  // held, not read
    bool hasShowBaner = false;
    engine::Handle<engine::Camera> cameraControl;
    engine::Handle<engine::UiLayout> layout; // the interface layout whose top padding leaves the room
    engine::Event<> ShowBannerEvent;
    float addHeight = 0;

    void OnCreate() override;
    void OnStart() override;

    // The camera's vertical offset for a banner height; sets addHeight for
    // the heights from 61 to 140.
    float MapHeightCamera(int height);
    // 75 plus the whole part of the extra banner height, held within 0..20
    // (a value that is not a number counts as 0).
    static int TopPadding(float bannerHeightPluss);
    static float SaneBannerHeightPluss(float value);

private:
    engine::Routine Arrange();
};
