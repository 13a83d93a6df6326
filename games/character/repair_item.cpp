/*
 * Turns a tap on a problem into a named message for the hero's controller. Active() opens the item
 * by enabling its area and setting isActived; OnPointerDown sends methodMessage along with the
 * item itself, then disables the area. The two PlayAnimation methods drive either a skeleton or an
 * animator, whichever the item has.
 */
#include "games/character/repair_item.h"

#include "games/character/boy_hero_repair.h"
#include "games/character/character_sound.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(RepairItem)
void RepairItem::Describe(engine::TypeBuilder<RepairItem>& t) {
    t.Field("collider2d", &RepairItem::collider2d)
        .Field("spineAnimation", &RepairItem::spineAnimation)
        .Field("animator", &RepairItem::animator)
        .Field("effectRepair", &RepairItem::effectRepair)
        .Field("objMessage", &RepairItem::objMessage)
        .Field("methodMessage", &RepairItem::methodMessage)
        .Field("subItem", &RepairItem::subItem)
        .Operation("Active", [](RepairItem& r) { r.Active(); });
}

void RepairItem::Active() {
    if (collider2d) collider2d->SetEnabled(true);
    isActived = true;
}

// isActived stays true after the tap, so it is the disabled area that marks a spent item as not
// ready.
bool RepairItem::ReadyForTouch() const { return isActived && collider2d && collider2d->Enabled(); }

void RepairItem::OnPointerDown(const engine::PointerEvent&) {
    // An item without an area ignores presses altogether.
    if (!collider2d || !collider2d->Enabled()) return;
    sound::Play(sound::kPress);
    BoyHeroRepair* hero = objMessage ? objMessage->GetComponent<BoyHeroRepair>() : nullptr;
    if (!hero) {
        // The controller of the scene takes it, so the game does not stop here.
        hero = GetWorld()->FindObjectOfType<BoyHeroRepair>(true);
        engine::LogError("RepairItem " + GetObject().Path() + ": no hero controller at its message receiver" +
                         (hero ? "; the scene's one takes the tap" : ""));
    }
    // The area goes off after the message, so calling Active() from within TakeMessage would not
    // keep the item tappable. The tap is spent even when no hero was found.
    if (hero) hero->TakeMessage(methodMessage, *this);
    collider2d->SetEnabled(false);
}

void RepairItem::PlayAnimation(const std::string& name, bool loop) {
    if (engine::Skeleton* s = spineAnimation.Get()) s->PlayAnimation(0, name, loop);
}

void RepairItem::PlayAnimation() {
    // Does nothing without an animator; otherwise its state machine has to know this trigger name.
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Actived");
}

ENGINE_DEFINE_COMPONENT(BoyRepair)
void BoyRepair::Describe(engine::TypeBuilder<BoyRepair>&) {}

ENGINE_DEFINE_COMPONENT(FireHydrant)
void FireHydrant::Describe(engine::TypeBuilder<FireHydrant>&) {}

} // namespace com::wrenlet::mirel::dance
