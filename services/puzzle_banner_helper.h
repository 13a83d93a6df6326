#pragma once
// PuzzleBannerHelper: moves the puzzle scene's two interface roots down by
// their offsets once the scene's FullView has shown the banner.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

class FullView;

class PuzzleBannerHelper : public engine::Component {
    ENGINE_COMPONENT(PuzzleBannerHelper, engine::Component)

public:
    engine::Handle<FullView> fullView;
    engine::Handle<engine::Object> rootUITable;
    engine::Handle<engine::Object> rootUIIngame;
    engine::Vec3 rootUIChangePosition;
    engine::Vec3 rootUIIngamePosition;
    engine::Vec3 localRootUITable;
    engine::Vec3 localUiIngame;

    void OnStart() override;
    void OnDestroy() override;
    void ShowBanner();

private:
    int listener = 0;
    engine::Handle<FullView> listenedTo;
};
