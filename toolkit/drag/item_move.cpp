/*
 * Switches a spring-back item between a held and a resting look: Picked() sets the first, while
 * release, hiding and ReActive() all end in Rested().
 */
#include "toolkit/drag/item_move.h"

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(ItemMove)

void ItemMove::Describe(engine::TypeBuilder<ItemMove>& t) { t.Field("EffectPlus", &ItemMove::EffectPlus); }

void ItemMove::OnStart() {
    // The base records the home place and sorting order that release and ReActive() return to.
    SpringBackItem::OnStart();
    animator = GetObject().GetComponent<engine::Animator>();
}

void ItemMove::Picked() {
    if (EffectPlus) EffectPlus->SetActive(true);
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

void ItemMove::LetGo(bool) { Rested(); }

void ItemMove::Rested() {
    if (EffectPlus) EffectPlus->SetActive(false);
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}
