/*
 * Digs the hole once: ShowHoDat locks the target at once and leaves the picture to the Dig
 * routine.
 */
#include "games/farm/odat.h"

#include "games/farm/sprite_access.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(Odat)
void Odat::Describe(engine::TypeBuilder<Odat>& t) {
    t.Field("hodatSprite", &Odat::hodatSprite)
        .Field("daohoAnimation", &Odat::daohoAnimation)
        .Field("handEffect", &Odat::handEffect)
        .Operation("ShowHoDat", [](Odat& o) { o.ShowHoDat(); });
}

void Odat::ShowHoDat() {
    if (isDone) return;
    // Set before the digging starts, so a second item cannot start it again. CheckDone therefore
    // answers true about 3.2 s before the animation is switched off.
    isDone = true;
    if (handEffect) handEffect->SetActive(false);
    if (auto* box = GetObject().GetComponent<engine::BoxArea>()) box->SetEnabled(false);
    StartRoutine(Dig());
}

engine::Routine Odat::Dig() {
    co_await engine::Wait(0.2f);
    SpriteAccess::FadeTo(hodatSprite.Get(), 1, 3);
    if (daohoAnimation) daohoAnimation->SetActive(true);
    co_await engine::Wait(3);
    if (daohoAnimation) daohoAnimation->SetActive(false);
}

void Odat::ShowHand(bool hasShow) {
    // Once the digging has begun the hand stays hidden, whatever is asked.
    if (!isDone && handEffect) handEffect->SetActive(hasShow);
}

} // namespace com::wrenlet::mirel::farm
