/*
 * Slides the rake in, lets the player drag it, and hands over to the soil when it is released
 * there. Contact events keep the soil under the rake in _caoDat, and StopDrag reads it at release.
 * Dragging is enabled once the slide has ended.
 */
#include "games/farm/bo_cao.h"

#include "games/farm/cao_dat.h"
#include "games/farm/effect_helper.h"
#include "games/farm/item_drag.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/physics/contact_area.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(BoCao)
void BoCao::Describe(engine::TypeBuilder<BoCao>& t) {
    t.Field("moveFrom", &BoCao::moveFrom)
        .Field("moveTo", &BoCao::moveTo)
        .Field("itemDrag", &BoCao::itemDrag)
        .Field("ease", &BoCao::ease)
        .Field("handEffect", &BoCao::handEffect)
        .Operation("Show", [](BoCao& b) { b.Show(); })
        .Operation("Hiden", [](BoCao& b) { b.Hiden(); });
}

void BoCao::OnStart() {
    if (!itemDrag) itemDrag = GetObject().GetComponent<ItemDrag>();
    // Listens once, even if OnStart runs again; without an ItemDrag the flag stays false, so a
    // later run can still subscribe.
    if (subscribed || !itemDrag) return;
    subscribed = true;
    itemDrag->Listen(this, {.start = &BoCao::StarDrag, .stop = &BoCao::StopDrag, .end = &BoCao::EndDrag});
}

void BoCao::Show() {
    GetObject().SetLocalPosition(moveFrom);
    engine::Tween::Move(&GetObject(), moveTo, 1).SetEase(ease).OnComplete(engine::WeakCall(this, [](BoCao& self) {
        if (!self.itemDrag) return;
        self.itemDrag->ResetPosition(self.moveTo); // a miss comes back here, on screen
        self.itemDrag->SetEnabled(true);
    }));
}

void BoCao::Hiden() {
    // Leaves from the world rest place and ends at the local entry point, the reverse of Show,
    // which is why this move is a local one.
    GetObject().SetPosition(moveTo);
    engine::Tween::LocalMove(&GetObject(), moveFrom, 1).SetEase(ease);
}

void BoCao::StarDrag() {
    if (handEffect) handEffect->SetActive(true);
    EffectHelper::Pick(GetObject().Position());
}

void BoCao::OnContactEnter(engine::ContactArea& other) {
    engine::Log("BoCao enter " + other.GetObject().Name());
    CaoDat* soil = other.GetObject().GetComponentInParent<CaoDat>();
    // Only the soil's own contact area counts, not others below the same parent.
    if (soil && soil->colliderActived.Get() == &other) _caoDat = soil;
}

void BoCao::OnContactExit(engine::ContactArea& other) {
    engine::Log("BoCao exit " + other.GetObject().Name());
    // Compared with the remembered soil, so leaving some other area does not lose it.
    if (_caoDat && _caoDat->colliderActived.Get() == &other) _caoDat = nullptr;
}

void BoCao::StopDrag() {
    if (_caoDat) {
        CaoDat* soil = _caoDat.Get();
        // Forgotten before the raking starts, so that this contact cannot serve a second release.
        _caoDat = nullptr;
        soil->Actived(); // the soil's own routine: it keeps running with the rake hidden
        GetObject().SetActive(false);
    } else {
        EffectHelper::Miss();
    }
    // Reached after a hit and a miss alike, since StarDrag shows the effect at each pick-up.
    if (handEffect) handEffect->SetActive(false);
}

} // namespace com::wrenlet::mirel::farm
