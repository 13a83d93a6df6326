#include "games/laundry/nhat_ao.h"

#include "games/laundry/laundry_common.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_renderer.h"

ENGINE_DEFINE_COMPONENT(NhatAo)

void NhatAo::Describe(engine::TypeBuilder<NhatAo>& t) { t.Field("hd", &NhatAo::hd); }

void NhatAo::OnStart() {
    backEase = engine::Ease::InOutBounce;
    SpringBackItem::OnStart();
    startOder = starOder;
    ban = GetObject().ChildCount() > 0 ? GetObject().Child(0) : nullptr;
}

void NhatAo::Picked() {
    laundry::GameSound(0);
    if (engine::Object* hint = hd.Get()) hint->SetActive(true);
    SetSortingOrder(kHeldOrder);
    laundry::SetOrder(ban.Get(), kHeldOrder + 1);
}

void NhatAo::OnPointerUp(const engine::PointerEvent& e) {
    // A garment a basket or the drum took while held is no longer held:
    // its lift does nothing.
    if (isMove) {
        laundry::GameSound(2);
        if (engine::Object* hint = hd.Get()) hint->SetActive(false);
    }
    SpringBackItem::OnPointerUp(e);
}

void NhatAo::LetGo(bool released) {
    if (released) return;
    // Hidden while held: it rests as it was.
    if (engine::Object* hint = hd.Get()) hint->SetActive(false);
    laundry::SetOrder(ban.Get(), startOder + 1);
}

void NhatAo::Home() { laundry::SetOrder(ban.Get(), startOder + 1); }

void NhatAo::Taken() {
    isMove = false;
    if (engine::Object* hint = hd.Get()) hint->SetActive(false);
}
