/*
 * Describes the contact forwarder's one scene field; the forwarding itself is inline.
 */
#include "toolkit/drag/item_drag_box.h"

#include "platform/core/type_builder.h"

ENGINE_DEFINE_COMPONENT(ItemDragBox)

void ItemDragBox::Describe(engine::TypeBuilder<ItemDragBox>& t) { t.Field("m_TargetTag", &ItemDragBox::m_TargetTag); }
