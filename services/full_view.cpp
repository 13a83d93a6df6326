/*
 * Leaves room for the banner at the top of a scene. OnCreate finds the layout, OnStart launches
 * the Arrange routine, and Arrange does the work in one pass. Padding and camera offset both start
 * from DataManager::bannerHeightPluss, passed through SaneBannerHeightPluss. That value is read
 * while Arrange runs, so a later change moves nothing until another FullView starts.
 */
#include "services/full_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/ui_layout.h"
#include "services/data_manager.h"
#include "services/intergrate_max.h"

ENGINE_DEFINE_COMPONENT(FullView)

void FullView::Describe(engine::TypeBuilder<FullView>& t) {
    t.Field("bannerHeight", &FullView::bannerHeight)
        .Field("heightCamera", &FullView::heightCamera)
        .Field("hasShowBaner", &FullView::hasShowBaner)
        .Field("cameraControl", &FullView::cameraControl)
        .Field("layout", &FullView::layout)
        .Field("ShowBannerEvent", &FullView::ShowBannerEvent)
        .Field("addHeight", &FullView::addHeight);
}

float FullView::SaneBannerHeightPluss(float value) {
    // This test has to come before the clamp: std::clamp lets NaN through, and TopPadding would
    // then convert NaN to int, which is undefined. An infinite value becomes 0 too, not 20.
    if (!std::isfinite(value)) return 0;
    return std::clamp(value, 0.0f, 20.0f);
}

// The cast drops the fraction: 7.9 gives 7 + 75 = 82. The result lies between 75 and 95.
int FullView::TopPadding(float bannerHeightPluss) { return int(SaneBannerHeightPluss(bannerHeightPluss)) + 75; }

void FullView::OnCreate() {
    if (!layout) layout = GetObject().GetComponent<engine::UiLayout>();
}

void FullView::OnStart() {
    engine::LogDebug("FullView => Start");
    StartRoutine(Arrange());
}

engine::Routine FullView::Arrange() {
    co_await engine::EndOfFrame();
    int padding = TopPadding(DataManager::bannerHeightPluss);
    // 86 falls in the 81 to 120 band, so the offset is 0.4; with an extra height of 7.9, addHeight
    // becomes 7 * 0.5 + 5 = 8.5.
    float cameraY = MapHeightCamera(86);
    if (engine::Camera* camera = cameraControl.Get()) camera->GetObject().SetPosition({0, cameraY, -10});
    // The layout places its children again at once; nothing under it is
    // switched off and on to make it lay out again.
    if (engine::UiLayout* l = layout.Get()) {
        l->paddingTop = float(padding);
        l->Apply();
    }
    engine::LogDebug("FullView => Starts");
    if (hasShowBaner && padding > 0) {
        co_await engine::Wait(1.0f);
        // Looked up only after the wait, because the controller may have come or gone during that
        // second; without one neither the banner nor the event follows.
        if (IntergrateMAX* ads = IntergrateMAX::instance.Get()) {
            ads->ShowBanner();
            ShowBannerEvent.Invoke();
        }
    }
}

float FullView::MapHeightCamera(int height) {
    float extra = SaneBannerHeightPluss(DataManager::bannerHeightPluss);
    if (height >= 21 && height <= 40) return 0.2f;
    if (height >= 41 && height <= 60) return 0.3f;
    if (height >= 61 && height <= 80) {
        addHeight = 4;
        return 0.4f;
    }
    if (height >= 81 && height <= 120) {
        addHeight = float(int(extra)) * 0.5f + 5;
        return 0.4f;
    }
    if (height >= 121 && height <= 140) {
        addHeight = float(int(extra)) + 10;
        return 0.45f;
    }
    // Heights below 21 or above 140 end here and leave addHeight as an earlier call set it.
    return 0.2f;
}
