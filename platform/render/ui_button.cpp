/*
 * Turns pointer events into a click event and a look. The handlers keep the pressed flag and then
 * call ApplyLook, which derives tint and scale afresh from the current state, so it can be called
 * at any time and repeatedly. The look is written to the graphics' stateTint and the rectangle's
 * pressScale, leaving their own colours alone.
 */
#include "platform/render/ui_button.h"

#include "platform/core/object.h"
#include "platform/render/render_codecs.h"
#include "platform/render/ui_graphic.h"
#include "platform/render/ui_rect.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(UiButton)
void UiButton::Describe(TypeBuilder<UiButton>& t) {
    t.Field("interactable", &UiButton::interactable)
        .Field("OnClick", &UiButton::OnClick)
        .Field("pressedScale", &UiButton::pressedScale)
        .Field("disabledTint", &UiButton::disabledTint)
        .Operation("SetInteractable", [](UiButton& b, bool on) { b.SetInteractable(on); })
        .Operation("Click", [](UiButton& b) { b.Click(); });
}

void UiButton::SetInteractable(bool on) {
    interactable = on;
    // A button switched off in mid-press must not stay shrunken.
    if (!on) pressed = false;
    ApplyLook();
}

bool UiButton::Click() {
    // Calls from code pass the same test as taps, so a disabled or hidden button does not fire.
    if (!interactable || !IsActiveAndEnabled()) return false;
    OnClick.Invoke();
    return true;
}

void UiButton::OnEnable() { ApplyLook(); }
void UiButton::OnUpdate() { ApplyLook(); } // interactable may be set as a plain field

void UiButton::OnDisable() {
    // Once disabled, the button may not get the pointer-up that would end the press.
    pressed = false;
    ApplyLook();
}

void UiButton::OnPointerDown(const PointerEvent&) {
    // A press on a button that is not interactable is not recorded, so it does not shrink.
    pressed = interactable;
    ApplyLook();
}

void UiButton::OnPointerUp(const PointerEvent&) {
    pressed = false;
    ApplyLook();
}

void UiButton::OnPointerClick(const PointerEvent&) { Click(); }

// The look goes on this object's graphics and on those below it, up to another button.
void UiButton::ApplyLook() {
    // A disabled component puts white back even when not interactable, so that it leaves no grey
    // behind on its graphics.
    Color tint = interactable || !Enabled() ? Color::White() : disabledTint;
    // The lambda takes itself as a parameter because it cannot name itself for the recursion.
    // Children with a button of their own are skipped with everything below them, since that
    // button tints them.
    auto paint = [&](auto& self, Object& o) -> void {
        for (UiGraphic* g : o.GetComponents<UiGraphic>()) g->stateTint = tint;
        for (auto& child : o.Children())
            if (!child->GetComponent<UiButton>()) self(self, *child);
    };
    paint(paint, GetObject());
    // Only the button's own rectangle gets the scale.
    if (UiRect* r = GetObject().GetComponent<UiRect>()) r->pressScale = pressed && Enabled() ? pressedScale : 1.0f;
}

} // namespace engine
