/*
 * Handles the life of one bubble after it is made: Init gives it an id and a picture, a press
 * reports it through onClick, and ClickEffect animates it away and books its destruction. The
 * enabled state of the collider is the record of whether it can still be tapped.
 */
#include "games/character/dance_item.h"

#include "games/character/character_sound.h"
#include "games/character/mode_fade.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(DanceItem)
void DanceItem::Describe(engine::TypeBuilder<DanceItem>& t) {
    t.Field("spriteRenderer", &DanceItem::spriteRenderer).Field("itemId", &DanceItem::itemId).Field("collider2d", &DanceItem::collider2d);
}

void DanceItem::Init(int id, const engine::Sprite& sprite) {
    itemId = id;
    if (spriteRenderer) spriteRenderer->sprite = sprite;
}

bool DanceItem::ReadyForTouch() const { return collider2d && collider2d->Enabled(); }

void DanceItem::OnPointerDown(const engine::PointerEvent&) {
    if (!collider2d || !collider2d->Enabled()) return;
    toolkit::NextTouch::Clear(*this);
    sound::Play(sound::kPress);
    if (onClick) onClick(*this);
    ClickEffect();
    // From here ReadyForTouch is false and another press during the pop returns at the first
    // check.
    collider2d->SetEnabled(false);
}

void DanceItem::ClickEffect() {
    engine::Object* bubble = &GetObject();
    // Stops the rise and its wobble, which target this same object, so they don't work against the
    // pop.
    engine::Tween::Kill(bubble);
    // Relative to the present scale: a bubble at 0.5 grows to 0.65.
    engine::Tween::Scale(bubble, bubble->LocalScale() * kPopScale, kPopSeconds);
    if (spriteRenderer) FadeAlpha(*spriteRenderer, 0, kPopSeconds);
    // Popped bubbles are not kept: one comes every second for as long as
    // the mode runs.
    GetWorld()->Destroy(bubble, kPopSeconds);
}

} // namespace com::wrenlet::mirel::dance
