/*
 * Small lookups shared by the care code: the first component that implements CareTarget, the
 * ItemDrag on a contact's object, and whether an area exists and is enabled.
 */
#include "games/character/care_target.h"

#include "games/character/item_drag.h"
#include "platform/physics/contact_area.h"

namespace com::wrenlet::mirel::dance {

CareTarget* CareTargetOn(const engine::Object& obj) {
    for (auto& c : obj.Components())
        if (auto* t = dynamic_cast<CareTarget*>(c.get())) return t;
    return nullptr;
}

ItemDrag* ToolOf(engine::ContactArea& other) { return other.GetObject().GetComponent<ItemDrag>(); }

bool AreaOn(const engine::ContactArea* area) { return area && area->IsActiveAndEnabled(); }

} // namespace com::wrenlet::mirel::dance
