/*
 * Handles the presses on the title screen. Play picks an idle animation at start and sends it to
 * the characters by message; its first press locks the button, plays the sounds and starts Open,
 * which animates the button and then changes scene. StartClick pairs a pointer down with the next
 * pointer up and fires its event on the release.
 */
#include "shell/play.h"

#include "platform/core/event.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"
#include "shell/scene_names.h"

ENGINE_DEFINE_COMPONENT(Play)
ENGINE_DEFINE_COMPONENT(StartClick)

void Play::Describe(engine::TypeBuilder<Play>& t) {
    t.Field("nvc", &Play::nvc)
        .Field("nvcUI", &Play::nvcUI)
        .Field("nameAim", &Play::nameAim)
        .Operation("ClickPlay", [](Play& p) { p.ClickPlay(); });
}

void Play::OnStart() {
    // Without names there is nothing to index below.
    if (nameAim.empty()) return;
    // The first two entries are the idle animations to choose from.
    int pick = engine::Rng().Range(0, std::min<int>(2, int(nameAim.size())));
    // A skeleton on the character plays it looped on its first track; an
    // object without one ignores the request.
    for (auto* character : {nvc.Get(), nvcUI.Get()})
        if (character) engine::SendTo(*character, "SetAnimation", nameAim[size_t(pick)]);
}

void Play::ClickPlay() {
    // Nothing here sets the flag back, so further presses cannot start a second Open and a second
    // scene load.
    if (Khoa) return;
    Khoa = true;
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) {
        sound->callSoundNhanVat();
        sound->callSoundGame(0);
    }
    StartRoutine(Open());
}

engine::Routine Play::Open() {
    engine::Object* button = &GetObject();
    // A tween still running on the button would compete with the two below for its scale.
    engine::Tween::Kill(button);
    engine::Tween::Scale(button, engine::Vec3{0.8f, 0.8f, 0}, 0.1f).SetEase(engine::Ease::Linear);
    co_await engine::Wait(0.1f);
    engine::Tween::Scale(button, engine::Vec3{1, 1, 0}, 0.1f).SetEase(engine::Ease::InOutBounce);
    // Longer than the 0.1 s tween, so the bounce can finish before the scene is replaced.
    co_await engine::Wait(0.2f);
    GetWorld()->LoadScene(SceneNames::Select);
}

void StartClick::Describe(engine::TypeBuilder<StartClick>& t) { t.Field("clickEvent", &StartClick::clickEvent); }

void StartClick::OnPointerDown(const engine::PointerEvent&) {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(0);
    isPressed = true;
}

void StartClick::OnPointerUp(const engine::PointerEvent&) {
    // A release counts only after a press on this object; clearing the flag makes each press fire
    // once.
    if (!isPressed) return;
    isPressed = false;
    clickEvent.Invoke();
    engine::Tween::PunchScale(&GetObject(), {0.1f, 0.1f, 0.1f}, {.seconds = 0.3f, .vibrato = 1}).SetEase(engine::Ease::OutSine);
}
