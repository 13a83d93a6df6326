/*
 * Measures how far a held leaf has moved from its starting local position and takes it out of play
 * once that exceeds nearSize. ItemDrag's events just flip isDragging; OnUpdate does the measuring
 * and calls Remove, which sets isRemove first so that it runs once. TellLater then reports to
 * FindManager.
 */
#include "games/character/leaf_remove.h"

#include "games/character/character_sound.h"
#include "games/character/find_manager.h"
#include "games/character/item_drag.h"
#include "games/character/mode_fade.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(LeafRemove)
void LeafRemove::Describe(engine::TypeBuilder<LeafRemove>& t) {
    t.Field("itemDrag", &LeafRemove::itemDrag)
        .Field("render", &LeafRemove::render)
        .Field("nearSize", &LeafRemove::nearSize)
        .Field("pullTo", &LeafRemove::pullTo);
}

void LeafRemove::OnStart() {
    // Taken before any pull, and in local space, so a move of the parent does not count as
    // pulling.
    nearPositon = GetObject().LocalPosition();
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    if (!render) render = GetObject().GetComponent<engine::SpriteRenderer>();
    if (ItemDrag* d = itemDrag.Get()) {
        d->onStartDrag.Add(engine::WeakCall(this, [](LeafRemove& l) { l.isDragging = true; }));
        d->onStopDrag.Add(engine::WeakCall(this, [](LeafRemove& l) { l.isDragging = false; }));
        d->onEndDrag.Add(engine::WeakCall(this, [](LeafRemove& l) { l.isDragging = false; }));
        d->SetEnabled(true);
    }
    if (pullTo) toolkit::NextTouch::Drag(*this, GetObject(), *pullTo);
}

void LeafRemove::OnUpdate() {
    if (!isDragging || isRemove) return;
    // With nearSize 0.5 a pull of exactly 0.5 is not enough, while 0.4 across and 0.4 up (about
    // 0.57) is.
    if ((GetObject().LocalPosition() - nearPositon).Length() > nearSize) Remove();
}

void LeafRemove::Remove() {
    isRemove = true;
    toolkit::NextTouch::Clear(*this);
    if (ItemDrag* d = itemDrag.Get()) {
        d->SetEnabled(false);
        d->Stop();
        // A leaf on its way out catches no press: what it uncovers can be
        // tapped at once, not only once it has faded.
        if (d->box) d->box->SetEnabled(false);
    }
    if (auto* area = GetObject().GetComponent<engine::ContactArea>()) area->SetEnabled(false);
    engine::Object* leaf = &GetObject();
    // Tweens already on the leaf end here, or they would compete with the fall for its position.
    engine::Tween::Kill(leaf);
    engine::Tween::MoveY(leaf, kFallTo, kFallSeconds).SetEase(engine::Ease::InSine);
    if (render) FadeAlpha(*render, 0, kFadeSeconds);
    sound::Play(sound::kSparkle);
    StartRoutine(TellLater());
}

engine::Routine LeafRemove::TellLater() {
    // 1.1 s outlasts both the 1 s fall and the 0.8 s fade, so the manager hears of it after the
    // leaf has gone.
    co_await engine::Wait(kTellAfter);
    if (FindManager* manager = FindManager::Instance()) manager->UpdateLeaf();
}

} // namespace com::wrenlet::mirel::dance
