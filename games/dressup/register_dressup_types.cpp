/*
 * Passes the character, the wardrobe menu and the menu's item type to the engine's type
 * registration.
 */
#include "games/dressup/register_dressup_types.h"

#include "games/dressup/item_menu.h"
#include "games/dressup/menu_thay_do.h"
#include "games/dressup/nvc.h"
#include "platform/core/type_builder.h"

void RegisterDressupTypes() {
    using engine::RegisterType;
    RegisterType<NVC>();
    RegisterType<MenuThayDo>();
    RegisterType<ItemMenu>();
}
