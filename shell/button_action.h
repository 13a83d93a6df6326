#pragma once
// ButtonAction: the base of the shell's button components. Pressed() runs
// when the object's UiButton fires (so a button that is not interactable
// does nothing), or, on an object without a UiButton, when a contact area of
// the object is tapped.
#include "platform/core/component.h"

class ButtonAction : public engine::Component {
    ENGINE_COMPONENT(ButtonAction, engine::Component)

public:
    void OnCreate() override;
    void OnPointerClick(const engine::PointerEvent& e) override;

    // What a tap does.
    virtual void Pressed() {}

    // Plays the audio player on this object, if it has one.
    void PlayOwnAudio();

    // Whether presses reach the object: its UiButton is interactable and its
    // contact area enabled (whichever it has).
    static bool PressEnabled(const engine::Object& obj);
    static void SetPressEnabled(engine::Object& obj, bool on);

private:
    bool hasButton = false;
};
