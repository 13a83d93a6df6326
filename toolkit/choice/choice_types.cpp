/*
 * Gathers registration of the button, the panel and the variant group in one call, so callers need
 * none of their headers.
 */
#include "toolkit/choice/choice_types.h"

#include "platform/core/type_builder.h"
#include "toolkit/choice/group_item_controller.h"
#include "toolkit/choice/sub_item.h"
#include "toolkit/choice/ui_group_item.h"

void RegisterChoiceTypes() {
    using engine::RegisterType;
    RegisterType<SubItem>();
    RegisterType<UIGroupItem>();
    RegisterType<GroupItemController>();
}
