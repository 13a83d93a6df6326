#pragma once
// A button: a tap on its object (on the raycast image of that object) fires
// OnClick while it is interactable. Pressed, it draws a little smaller; not
// interactable, its images and texts are greyed (0.5, 0.5, 0.5) and taps do
// nothing. Put it next to a UiImage that catches the pointer.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {

class UiButton : public Component {
    ENGINE_COMPONENT(UiButton, Component)
public:
    bool interactable = true;
    Event<> OnClick;
    float pressedScale = 0.92f;
    Color disabledTint{0.5f, 0.5f, 0.5f, 1};

    void SetInteractable(bool on);
    bool IsInteractable() const { return interactable; }
    bool IsPressed() const { return pressed; }
    // What a tap does: OnClick when interactable. Returns whether it fired.
    bool Click();

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    void ApplyLook();
    bool pressed = false;
};

} // namespace engine
