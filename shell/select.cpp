#include "shell/select.h"

#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"
#include "shell/button_action.h"
#include "shell/con_troller_sound.h"
#include "shell/save_ultil.h"

ENGINE_DEFINE_COMPONENT(Select)

void Select::Describe(engine::TypeBuilder<Select>& t) { t.Field("btPhog", &Select::btPhog); }

void Select::OnStart() {
    for (auto& b : btPhog)
        if (b) ButtonAction::SetPressEnabled(*b, false);
    StartRoutine(PopIn());
    StartRoutine(MarkVisited());
}

// Each button takes presses from the moment it pops in: a card that shows
// is a card that works (greyed, it would look locked).
engine::Routine Select::PopIn() {
    co_await engine::Wait(0.3f);
    for (auto& b : btPhog) {
        engine::Object* button = b.Get();
        if (!button || !button->ActiveInHierarchy()) continue; // not offered in this build
        engine::Tween::Scale(button, engine::Vec3{1, 1, 0}, 0.3f).SetEase(engine::Ease::InOutBounce);
        Switch(*button);
        if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(6);
        co_await engine::Wait(0.3f);
    }
    for (auto& b : btPhog)
        if (engine::Object* button = b.Get()) Switch(*button);
}

void Select::Switch(engine::Object& button) {
    ButtonAction::SetPressEnabled(button, true);
    // The button's animation is whatever the scene left switched off on it
    // and on its parts.
    for (auto* c : button.GetComponentsInChildren<engine::Component>(true)) c->SetEnabled(true);
}

engine::Routine Select::MarkVisited() {
    co_await engine::EndOfFrame();
    if (!SaveUltil::AutoShowPanel()) SaveUltil::MarkAutoShowPanel();
}
