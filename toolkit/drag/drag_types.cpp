/*
 * Registers the five drag components that scenes place, so their data can name them; DragItemBase
 * is reached through its two variants.
 */
#include "toolkit/drag/drag_types.h"

#include "platform/core/type_builder.h"
#include "toolkit/drag/action_step.h"
#include "toolkit/drag/item_drag.h"
#include "toolkit/drag/item_drag_box.h"
#include "toolkit/drag/item_move.h"

void RegisterDragTypes() {
    using engine::RegisterType;
    RegisterType<ItemDrag>();
    RegisterType<ItemDragInBar>();
    RegisterType<ItemMove>();
    RegisterType<ItemDragBox>();
    RegisterType<ActionStep>();
}
