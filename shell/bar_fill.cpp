/*
 * Restarts the image's fill from zero on every enable and lets an eased tween carry it to 1; an
 * object without an image is left alone.
 */
#include "shell/bar_fill.h"

#include "platform/core/type_builder.h"
#include "platform/render/ui_image.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(BarFill)

void BarFill::Describe(engine::TypeBuilder<BarFill>& t) { t.Field("duration", &BarFill::duration); }

void BarFill::OnEnable() {
    auto* image = GetObject().GetComponent<engine::UiImage>();
    if (!image) return;
    image->SetFillAmount(0);
    // The tween's callbacks can outlive the image, so they capture a handle and test it rather
    // than keep the raw pointer.
    engine::Handle<engine::UiImage> h(image);
    engine::Tween::To<float>(
        image, [h] { return h ? h->fillAmount : 0.0f; },
        [h](const float& v) {
            if (h) h->SetFillAmount(v);
        },
        1.0f, duration)
        .SetEase(engine::Ease::InOutSine);
}
