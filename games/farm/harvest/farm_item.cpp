/*
 * Gives a harvested piece its produce icon and sends it into the basket now being filled. The
 * moved flag lets a piece go only once, so repeated calls can't count it twice.
 */
#include "games/farm/harvest/farm_item.h"

#include "games/farm/farm_manager.h"
#include "games/farm/harvest/gio.h"
#include "games/farm/harvest/harvest_stage.h"
#include "games/farm/harvest/ultils.h"
#include "games/farm/sprite_access.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(FarmItem)
void FarmItem::Describe(engine::TypeBuilder<FarmItem>& t) {
    t.Field("spriteRenderer", &FarmItem::spriteRenderer).Operation("Init", [](FarmItem& f, int id) { f.Init(id); });
}

void FarmItem::Init(int id) {
    index = id;
    // Without a spriteRenderer of its own, the icon goes onto the piece's own object.
    if (FarmManager* farm = FarmManager::Instance())
        SpriteAccess::Set(spriteRenderer ? spriteRenderer.Get() : &GetObject(), farm->GetIconFarmItem(id));
}

void FarmItem::MoveTo() {
    if (moved) return;
    moved = true;
    HarvestStage* stage = HarvestStage::Instance();
    Gio* basket = stage ? stage->GetGioActived() : nullptr;
    if (!basket) {
        engine::Log("FarmItem: no basket is being filled; the piece stays");
        return;
    }
    engine::Random& rng = engine::Rng();
    // A small random shift and tilt keep pieces bound for the same basket target from landing
    // exactly on top of each other.
    const engine::Vec3 offset{rng.Range(-0.15f, 0.15f), rng.Range(-0.1f, 0.1f), 0};
    const float tilt = float(rng.Range(-10, 10));
    Ultils::PutInAnimationHoaqua(&GetObject(), basket->GetTarget(), offset, tilt);
    basket->PutIntStack();
}

} // namespace com::wrenlet::mirel::farm
