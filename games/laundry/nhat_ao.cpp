/*
 * Gives a carried garment its sounds, hint and layering on top of ChoresTool. OnStart() records
 * the resting place and sorting order; Pressed() raises the orders, Home() or a cut-off hold puts
 * them back, and Taken() ends play.
 */
#include "games/laundry/nhat_ao.h"

#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_renderer.h"

ENGINE_DEFINE_COMPONENT(NhatAo)

void NhatAo::Describe(engine::TypeBuilder<NhatAo>& t) { t.Field("hd", &NhatAo::hd); }

void NhatAo::OnStart() {
    engine::Object& o = GetObject();
    posStart_x = o.Position().x;
    posStart_y = o.Position().y;
    posStart_z = o.Position().z;
    if (engine::SpriteRenderer* sprite = laundry::SpriteOf(&o)) startOder = sprite->SortingOrder();
    ban = o.ChildCount() > 0 ? o.Child(0) : nullptr;
}

void NhatAo::Pressed() {
    chores::PlayGame(0);
    chores::Show(hd, true);
    laundry::SetOrder(&GetObject(), kHeldOrder);
    laundry::SetOrder(ban.Get(), kHeldOrder + 1);
}

void NhatAo::Released(bool released) {
    chores::Show(hd, false);
    if (!released) { // hidden while held: it rests as it was
        RestOrders();
        return;
    }
    chores::PlayGame(2);
    // The raised orders stay during the glide; Home() restores them on arrival.
    GlideHome({posStart_x, posStart_y, posStart_z}, 0.3f, engine::Ease::InOutBounce);
}

void NhatAo::Home() { RestOrders(); }

// The stain is set one above the garment, whatever its own order was: a garment at 5 gets its
// stain at 6.
void NhatAo::RestOrders() {
    laundry::SetOrder(&GetObject(), startOder);
    laundry::SetOrder(ban.Get(), startOder + 1);
}

void NhatAo::Taken() {
    Lock();
    chores::Show(hd, false);
}
