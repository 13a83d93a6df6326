/*
 * Runs the face wash as a small state machine driven by contact events. An enter event starts the
 * soaping while isWater is false; after that only stay events count, and the first one with a tool
 * starts the rinse. Both turns go through Take(), which switches the area off, so touches stop
 * until SoapingFinished() switches it on again between them. The rinse never switches it back on.
 */
#include "games/character/soap_face.h"

#include "games/character/effect_copy.h"
#include "games/character/item_drag.h"
#include "games/character/mode_fade.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(SoapFace)
void SoapFace::Describe(engine::TypeBuilder<SoapFace>& t) {
    t.Field("spriteRenderer", &SoapFace::spriteRenderer)
        .Field("activedAnimation", &SoapFace::activedAnimation)
        .Field("voiSenActivedAnimation", &SoapFace::voiSenActivedAnimation)
        .Field("collider2d", &SoapFace::collider2d)
        .Field("effectClean", &SoapFace::effectClean)
        .Field("nextItem", &SoapFace::nextItem);
}

void SoapFace::OnContactEnter(engine::ContactArea& other) {
    if (isWater) return;
    if (ItemDrag* tool = ToolOf(other)) Soap(*tool);
}

void SoapFace::OnContactStay(engine::ContactArea& other) {
    if (!isWater || rinsing) return;
    if (ItemDrag* tool = ToolOf(other)) Rinse(*tool);
}

// Hides the tool as well as remembering it, so the child has to bring a tool again for the next
// turn.
void SoapFace::Take(ItemDrag& tool) {
    itemDrag = &tool;
    if (collider2d) collider2d->SetEnabled(false);
    tool.GetObject().SetActive(false);
}

void SoapFace::Soap(ItemDrag& tool) {
    Take(tool);
    if (activedAnimation) activedAnimation->SetActive(true);
    // Set before the foam grows, so another enter cannot soap twice.
    isWater = true;
    // Without a sprite there is no fade to wait for, so the routine starts at once and the shower
    // head still comes, after 2 s instead of 7 + 2 = 9 s.
    if (!spriteRenderer) {
        StartRoutine(SoapingFinished());
        return;
    }
    FadeAlpha(*spriteRenderer, 1, kFoamSeconds).OnComplete(engine::WeakCall(this, [](SoapFace& s) {
        EffectUnder(s.effectClean, s.GetObject(), kEffectSeconds);
        s.StartRoutine(s.SoapingFinished());
    }));
}

engine::Routine SoapFace::SoapingFinished() {
    isCompleted = true;
    co_await engine::Wait(kPause);
    co_await engine::Wait(kPause);
    if (nextItem) nextItem->SetActive(true);
    if (collider2d) collider2d->SetEnabled(true);
}

void SoapFace::Rinse(ItemDrag& tool) {
    // Stay events repeat while contact lasts; this flag, never cleared here, lets just one of them
    // rinse.
    rinsing = true;
    Take(tool);
    if (voiSenActivedAnimation) voiSenActivedAnimation->SetActive(true);
    if (!spriteRenderer) {
        rinsed = true;
        return;
    }
    FadeAlpha(*spriteRenderer, 0, kFoamSeconds).OnComplete(engine::WeakCall(this, [](SoapFace& s) {
        EffectUnder(s.effectClean, s.GetObject(), kEffectSeconds);
        s.rinsed = true;
    }));
}

} // namespace com::wrenlet::mirel::dance
