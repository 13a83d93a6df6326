/*
 * Builds the arc flights as tween sequences. Both public methods only work out the end point, the
 * high point and the angle from the target's position at the call, then hand over to Fly, so a
 * target that moves later is not followed.
 */
#include "games/farm/harvest/ultils.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

namespace {

void Fly(engine::Object* item, engine::Vec3 end, engine::Vec3 above, float angle, std::function<void()> action) {
    const engine::Vec3 start = item->Position();
    engine::Sequence s = engine::Sequence::Create();
    // The turn runs alongside the path and takes 0.8 s of the 1 s flight, so the piece has its
    // final angle for the last 0.2 s. The action runs when the whole sequence completes.
    s.Append(engine::Tween::Path(item, {{start.XY(), above.XY(), end.XY()}}, Ultils::kFlightSeconds))
        .Join(engine::Tween::Rotate(item, angle, Ultils::kTurnSeconds).SetEase(engine::Ease::Linear))
        .SetTarget(item);
    if (action) s.OnComplete(std::move(action));
}

} // namespace

ENGINE_DEFINE_COMPONENT(Ultils)
void Ultils::Describe(engine::TypeBuilder<Ultils>&) {}

void Ultils::PutInAnimation(engine::Object* item, engine::Object* target, std::function<void()> action) {
    // Without an item or a target nothing flies and action is not called, so a caller must not
    // count on it here.
    if (!item || !target) return;
    engine::Random& rng = engine::Rng();
    // A coin toss picks the side, which keeps small turns between -60 and 60 degrees out.
    const float angle = rng.Value() > 0.5f ? rng.Range(-120.0f, -60.0f) : rng.Range(60.0f, 120.0f);
    const float dx = rng.Range(-0.05f, 0.05f);
    const float dy = rng.Range(-0.05f, 0.05f);
    const float flip = rng.Value() > 0.5f ? 1.0f : -1.0f;
    item->SetLocalScale({1, flip, 1});
    engine::Log("Angle :" + std::to_string(angle));
    const engine::Vec3 t = target->Position();
    Fly(item, t + engine::Vec3(dx, kLandAbove + dy, 0), t + engine::Vec3(0, kAbove, 0), angle, std::move(action));
}

void Ultils::PutInAnimationHoaqua(engine::Object* item, engine::Object* target, engine::Vec3 randomEnd,
                                  float randomRotation, std::function<void()> action) {
    if (!item || !target) return;
    // For a target at height 2 the high point is 5 and the landing point 2.5, before randomEnd is
    // added.
    const engine::Vec3 t = target->Position();
    Fly(item, t + engine::Vec3(0, kLandAbove, 0) + randomEnd, t + engine::Vec3(0, kAbove, 0), randomRotation,
        std::move(action));
}

} // namespace com::wrenlet::mirel::farm
