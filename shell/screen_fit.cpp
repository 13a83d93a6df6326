/*
 * Each component sets the aspect of the camera on its own object once, at start, and does nothing
 * if there is no camera. FullScreen uses a fixed value, FullViewSetting a ratio of its two fields.
 */
#include "shell/screen_fit.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/render/camera.h"

ENGINE_DEFINE_COMPONENT(FullScreen)
ENGINE_DEFINE_COMPONENT(FullViewSetting)

void FullScreen::Describe(engine::TypeBuilder<FullScreen>&) {}

void FullScreen::OnStart() {
    if (auto* camera = GetObject().GetComponent<engine::Camera>()) camera->aspect = 1.6666666f;
}

void FullViewSetting::Describe(engine::TypeBuilder<FullViewSetting>& t) {
    t.Field("with", &FullViewSetting::with).Field("high", &FullViewSetting::high);
}

void FullViewSetting::OnStart() {
    auto* camera = GetObject().GetComponent<engine::Camera>();
    if (!camera) return;
    // An aspect is width over height; a landscape design gives 5:3.
    float aspect = with / high;
    // A height of 0 gives infinity or NaN, and one negative side gives a negative ratio; 1280 by
    // 768 gives about 1.667 and passes.
    if (!std::isfinite(aspect) || aspect <= 0) {
        engine::LogWarning("FullViewSetting: design size " + std::to_string(with) + " x " + std::to_string(high) +
                           " is not a size; the camera keeps its view");
        return;
    }
    camera->aspect = aspect;
}
