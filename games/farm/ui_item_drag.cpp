/*
 * Carries a seed from the bar to a plot. Init ties the object to its bar item and hides that
 * item's sprite; OnUpdate then moves it with the pointer, while the contact callbacks keep the
 * seed spot it touches in _itemTarget. A release passes the seed to that spot, if there is one,
 * and Deactived shows the bar sprite again and destroys the object.
 */
#include "games/farm/ui_item_drag.h"

#include "games/farm/effect_helper.h"
#include "platform/input/input_system.h"
#include "games/farm/gieo_hat.h"
#include "games/farm/hat_giong_item_ui.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(UIItemDrag)
void UIItemDrag::Describe(engine::TypeBuilder<UIItemDrag>& t) {
    t.Field("colliderActived", &UIItemDrag::colliderActived)
        .Field("iconRender", &UIItemDrag::iconRender)
        .Field("onStartDrag", &UIItemDrag::onStartDrag)
        .Field("onEndDrag", &UIItemDrag::onEndDrag);
}

engine::Vec3 UIItemDrag::GetMousePosition() const {
    engine::Vec3 p = engine::Input().PointerWorld();
    p.z = 0;
    return p;
}

void UIItemDrag::Init(HatGiongItemUI& packet) {
    GetObject().SetPosition(GetMousePosition());
    _hatGiongItemUI = &packet;
    _sprite = packet.GetSprite();
    _idSeed = packet.GetIdSeed();
    engine::LogDebug("Item Drag => " + GetObject().Name());
    isDrag = true;
    // The object was just placed at the pointer, so the offset comes out as zero and the seed
    // hangs centred on the finger.
    offset = GetMousePosition() - GetObject().Position();
    GetObject().SetLocalScale(engine::Vec3::One());
    onStartDrag.Invoke();
    packet.SetShowSprite(false);
}

void UIItemDrag::OnStart() {
    startPositon = GetObject().Position();
    if (!colliderActived) colliderActived = GetObject().GetComponent<engine::ContactArea>();
    // Init has to run before this, since it stores the sprite shown here. Without an iconRender
    // the sprite goes on this object itself.
    SpriteAccess::Set(iconRender ? iconRender.Get() : &GetObject(), _sprite);
}

void UIItemDrag::OnUpdate() {
    if (isDrag) GetObject().SetPosition(GetMousePosition() - offset);
    // A cancelled touch drops nothing: the seed waits for the next lift.
    if (engine::Input().PointerReleasedThisFrame() && !engine::Input().PointerCancelledThisFrame())
        HandleTouchEnded(GetMousePosition());
}

void UIItemDrag::OnContactEnter(engine::ContactArea& other) {
    GieoHat* spot = other.GetObject().GetComponentInParent<GieoHat>();
    // Other areas under the same spot are ignored: only its box makes it a target.
    if (spot && spot->box.Get() == &other) _itemTarget = spot;
}

void UIItemDrag::OnContactExit(engine::ContactArea& other) {
    // Leaving an older box must not clear a newer target: after entering A, then B, leaving A
    // keeps B.
    if (_itemTarget && _itemTarget->box.Get() == &other) _itemTarget = nullptr;
}

void UIItemDrag::HandleTouchEnded(engine::Vec3) {
    // A second release must not sow the same seed again.
    if (dropped) return;
    dropped = true;
    isDrag = false;
    engine::Log("HandleTouchEnded");
    engine::Log("UI Drag " + (_itemTarget ? _itemTarget->GetObject().Name() : std::string()));
    if (GieoHat* spot = _itemTarget.Get()) {
        EffectHelper::Pick(spot->GetObject().Position());
        // The spot receives this object while it is still active, so this has to come before
        // Deactived.
        spot->Actived(*this);
    }
    Deactived();
}

void UIItemDrag::Deactived() {
    if (_hatGiongItemUI) _hatGiongItemUI->SetShowSprite(true);
    GetObject().SetActive(false);
    GetWorld()->Destroy(&GetObject());
}

void UIItemDrag::DefaultActived() {
    if (colliderActived) colliderActived->SetEnabled(true);
    isBack = false;
    onEndDrag.Invoke();
}

} // namespace com::wrenlet::mirel::farm
