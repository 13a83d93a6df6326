/*
 * Registers the shop's eight component types in one call. It has to run before scene data that
 * names these types is loaded, and a further shop component that scenes should name needs its own
 * line in the list.
 */
#include "games/farm/store/register_farm_store_types.h"

#include "games/farm/store/gio_hang.h"
#include "games/farm/store/guest.h"
#include "games/farm/store/item_buy.h"
#include "games/farm/store/open_store.h"
#include "games/farm/store/spine_helper.h"
#include "games/farm/store/store_item.h"
#include "games/farm/store/store_manager.h"
#include "games/farm/store/text_box_canvas.h"
#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

void RegisterFarmStoreTypes() {
    using engine::RegisterType;
    RegisterType<StoreManager>();
    RegisterType<StoreItem>();
    RegisterType<ItemBuy>();
    RegisterType<Guest>();
    RegisterType<GioHang>();
    RegisterType<OpenStore>();
    RegisterType<TextBoxCanvas>();
    RegisterType<SpineHelper>();
}

} // namespace com::wrenlet::mirel::farm
