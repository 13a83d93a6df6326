/*
 * Brings taps from two sources to the virtual Pressed(). OnCreate() looks for a UiButton once and
 * subscribes to it; without one, pointer clicks on the object are used instead. The static helpers
 * read and set whether an object takes presses, for any object and not just for these components.
 */
#include "shell/button_action.h"

#include "platform/audio/audio_player.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/render/ui_button.h"

ENGINE_DEFINE_COMPONENT(ButtonAction)

void ButtonAction::Describe(engine::TypeBuilder<ButtonAction>& t) {
    t.Operation("Pressed", [](ButtonAction& b) { b.Pressed(); });
}

// A derived class that overrides this must call it, or its UiButton is never subscribed to.
void ButtonAction::OnCreate() {
    if (auto* button = GetObject().GetComponent<engine::UiButton>()) {
        hasButton = true;
        // Bound weakly to the component, and a component that is inactive or disabled ignores the
        // button.
        button->OnClick.Add(engine::WeakCall(this, [](ButtonAction& b) {
            if (b.IsActiveAndEnabled()) b.Pressed();
        }));
    }
}

void ButtonAction::OnPointerClick(const engine::PointerEvent&) {
    // On an object with both a UiButton and a contact area, the click is left to the button, so
    // one tap does not run Pressed() twice.
    if (!hasButton) Pressed();
}

void ButtonAction::PlayOwnAudio() {
    if (auto* player = GetObject().GetComponent<engine::AudioPlayer>()) player->Play();
}

bool ButtonAction::PressEnabled(const engine::Object& obj) {
    // A part the object lacks does not block it: with neither button nor area the answer is true.
    if (auto* button = obj.GetComponent<engine::UiButton>(); button && !button->IsInteractable()) return false;
    if (auto* area = obj.GetComponent<engine::ContactArea>(); area && !area->Enabled()) return false;
    return true;
}

void ButtonAction::SetPressEnabled(engine::Object& obj, bool on) {
    if (auto* button = obj.GetComponent<engine::UiButton>()) button->SetInteractable(on);
    // Switches all areas together, so the one area PressEnabled() looks at speaks for the rest.
    for (auto* area : obj.GetComponents<engine::ContactArea>()) area->SetEnabled(on);
}
