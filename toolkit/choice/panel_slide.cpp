/*
 * Starts the panel and menu motions as tweens and returns at once, leaving the end of a slide out
 * to its completion callback. A null panel, or a menu without a ScrollView, makes the call do
 * nothing.
 */
#include "toolkit/choice/panel_slide.h"

#include "platform/core/object.h"
#include "platform/core/weak_call.h"
#include "platform/render/scroll_view.h"
#include "platform/tween/tween.h"

namespace toolkit {

void SlidePanelIn(engine::Object* panel, float x, float seconds, engine::Ease ease) {
    if (!panel) return;
    engine::Tween::Rewind(panel);
    panel->SetActive(true);
    engine::Tween::LocalMoveX(panel, x, seconds).SetEase(ease);
}

void SlidePanelOut(engine::Object* panel, float x, float seconds, engine::Ease ease) {
    if (!panel) return;
    engine::Tween::Rewind(panel);
    engine::Tween::LocalMoveX(panel, x, seconds)
        .SetEase(ease)
        .OnComplete(engine::WeakCall(panel, [](engine::Object& o) {
            // Sent before hiding, while the panel is still active.
            engine::SendUpwards(o, "ResetAnim");
            o.SetActive(false);
        }));
}

void ScrollMenuThrough(engine::Object* menu, float delay, float seconds) {
    auto* scroll = menu ? menu->GetComponentInChildren<engine::ScrollView>(true) : nullptr;
    if (!scroll) return;
    // The getter gives a fixed 0 instead of the list's current position, so the run starts at the
    // bottom wherever the list stood.
    engine::Tween::To<float>(
        scroll, [] { return 0.0f; },
        engine::WeakCall(scroll, [](engine::ScrollView& s, const float& v) { s.SetVerticalNormalizedPosition(v); }),
        1.0f, seconds)
        .SetDelay(delay);
}

} // namespace toolkit
