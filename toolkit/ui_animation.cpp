/*
 * Plays tweens on interface objects: a scale punch in answer to a click, and a slide into place on
 * showing. The punch is hooked to the button's click event on start; the slide runs on start, on
 * later enables and through the ShowAnim operation. Each deals with the object's earlier tweens
 * before adding its own, and the callbacks test a handle before touching their target.
 */
#include "toolkit/ui_animation.h"

#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"

ENGINE_DEFINE_COMPONENT(UIAnimation)
ENGINE_DEFINE_COMPONENT(UIActivedAnimation)

void UIAnimation::Describe(engine::TypeBuilder<UIAnimation>& t) {
    t.Field("scaleBy", &UIAnimation::scaleBy)
        .Field("timeScale", &UIAnimation::timeScale)
        .Field("easeScale", &UIAnimation::easeScale);
}

void UIAnimation::OnStart() {
    button = GetObject().GetComponent<engine::UiButton>();
    if (engine::UiButton* b = button.Get()) {
        b->OnClick.Add(engine::WeakCall(this, &UIAnimation::Punch));
    }
}

void UIAnimation::Punch() {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(0);
    engine::Object* obj = &GetObject();
    engine::Tween::Rewind(obj);
    engine::Handle<engine::Object> h(obj);
    // Sets the scale to 1 at both ends of the punch, so an object laid out at another scale ends
    // at 1.
    auto settle = [h] {
        if (h) h->SetLocalScale(1);
    };
    engine::Tween::PunchScale(obj, scaleBy, {.seconds = timeScale, .vibrato = 1}).SetEase(easeScale).OnStart(settle).OnComplete(settle);
}

void UIActivedAnimation::Describe(engine::TypeBuilder<UIActivedAnimation>& t) {
    t.Field("timeAnim", &UIActivedAnimation::timeAnim)
        .Field("timeDelay", &UIActivedAnimation::timeDelay)
        .Field("easeMove", &UIActivedAnimation::easeMove)
        .Field("moveTo", &UIActivedAnimation::moveTo)
        .Operation("ShowAnim", [](UIActivedAnimation& a) { a.ShowAnim(); });
}

void UIActivedAnimation::OnStart() {
    oneTime = true;
    ShowAnim();
}

void UIActivedAnimation::OnEnable() {
    if (oneTime) ShowAnim(); // the first showing is played by the first frame
}

void UIActivedAnimation::ShowAnim() {
    engine::Object* obj = &GetObject();
    // An entrance still under way ends first, so its rest place is not lost.
    engine::Tween::Kill(obj, true);
    engine::Vec3 rest = obj->LocalPosition();
    auto* button = obj->GetComponent<engine::UiButton>();
    // Stays off through timeDelay as well as the move, until OnComplete.
    if (button) button->SetInteractable(false);
    engine::Handle<engine::UiButton> b(button);
    // From() makes the offset place the start: rest (0, 10, 0) with moveTo (0, -50, 0) slides from
    // (0, -40, 0) back to (0, 10, 0).
    engine::Tween::LocalMove(obj, rest + moveTo, timeAnim)
        .From()
        .SetDelay(timeDelay)
        .SetEase(easeMove)
        .OnComplete([b] {
            if (b) b->SetInteractable(true);
        });
}
