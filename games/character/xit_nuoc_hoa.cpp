/*
 * Starts a separate Spray() routine for each tool contact, with nothing holding back overlapping
 * ones. Touches at 0 s and 2 s give first puffs at 0 and 2, second puffs at 3 and 5, and sparkles
 * at 6 and 8. The count behind Reactions() goes up at the touch, not at the sparkle.
 */
#include "games/character/xit_nuoc_hoa.h"

#include "games/character/effect_copy.h"
#include "games/character/item_drag.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(XitNuocHoa)
void XitNuocHoa::Describe(engine::TypeBuilder<XitNuocHoa>& t) {
    t.Field("collider2d", &XitNuocHoa::collider2d)
        .Field("nuocHoaAnimation", &XitNuocHoa::nuocHoaAnimation)
        .Field("effectPb", &XitNuocHoa::effectPb);
}

void XitNuocHoa::OnContactEnter(engine::ContactArea& other) {
    ItemDrag* tool = ToolOf(other);
    if (!tool) return;
    drag = tool;
    ++sprays;
    StartRoutine(Spray());
}

// An index past the list is skipped, so a scene with one puff still gets its sparkle.
void XitNuocHoa::Puff(size_t index) {
    // Shown afresh, so a spray that comes again plays its puff again.
    if (index < nuocHoaAnimation.size()) ShowAfresh(nuocHoaAnimation[index].Get());
}

engine::Routine XitNuocHoa::Spray() {
    Puff(0);
    co_await engine::Wait(kPuffSeconds);
    Puff(1);
    co_await engine::Wait(kPuffSeconds);
    EffectUnder(effectPb, GetObject(), kEffectSeconds);
}

} // namespace com::wrenlet::mirel::dance
