/*
 * Counts a basket's free places down as produce arrives and tells the harvest stage after each
 * piece, so that the stage either bounces this basket or moves on to the next.
 */
#include "games/farm/harvest/gio.h"

#include "games/farm/effect_helper.h"
#include "games/farm/harvest/harvest_stage.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

ENGINE_DEFINE_COMPONENT(Gio)
void Gio::Describe(engine::TypeBuilder<Gio>& t) {
    t.Field("moveFrom", &Gio::moveFrom)
        .Field("moveTo", &Gio::moveTo)
        .Field("target", &Gio::target)
        .Field("maxStack", &Gio::maxStack)
        .Operation("Show", [](Gio& g) { g.Show(); });
}

void Gio::EnsureCount() {
    if (counted) return;
    counted = true;
    count = maxStack;
}

void Gio::Show() {
    EnsureCount();
    engine::Tween::Move(&GetObject(), moveTo, kShowSeconds).SetEase(engine::Ease::OutSine);
}

// With maxStack 4, four pieces bring count from 4 to 0 and the fifth sets isFull.
void Gio::PutIntStack() {
    EnsureCount();
    if (count <= 0) {
        isFull = true;
    } else {
        count -= 1;
        EffectHelper::Pick(GetObject().Position() + engine::Vec3(0, 0.2f, 0));
    }
    // Must come after the count is settled, since the stage reads IsFull() to choose its answer.
    if (HarvestStage* stage = HarvestStage::Instance()) stage->CheckAndCreateNew();
}

} // namespace com::wrenlet::mirel::farm
