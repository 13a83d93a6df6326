/*
 * Turns a press on a wardrobe button into a message to the scene and then a notice to the menu
 * above it. With a BaseButton on the same object, Pressed does nothing and ItemClick has to be
 * called by that lock.
 */
#include "games/dressup/item_menu.h"

#include "games/dressup/menu_thay_do.h"

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "shell/con_troller_sound.h"
#include "toolkit/base_button/base_button.h"

ENGINE_DEFINE_COMPONENT(ItemMenu)
void ItemMenu::Describe(engine::TypeBuilder<ItemMenu>& t) {
    t.Field("id", &ItemMenu::id)
        .Field("objectCallback", &ItemMenu::objectCallback)
        .Field("funcCallback", &ItemMenu::funcCallback)
        .Operation("ItemClick", [](ItemMenu& m) { m.ItemClick(); });
}

void ItemMenu::Pressed() {
    if (GetObject().GetComponent<BaseButton>()) return; // the lock decides, then calls ItemClick
    ItemClick();
}

void ItemMenu::ItemClick() {
    if (ConTrollerSound* s = ConTrollerSound::Sound()) s->callSoundGame(0);
    // An unwired button still clicks, but the menu is not told either, so its hint stays where it
    // was.
    if (!objectCallback || funcCallback.empty()) return;
    engine::SendUpwards(*objectCallback, funcCallback, id);
    if (auto* menu = GetObject().GetComponentInParent<MenuThayDo>()) menu->ItemChosen(*this);
}
