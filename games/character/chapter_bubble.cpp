/*
 * Animates the speech bubble through tweens on its box and passes animation names to the asking
 * character's skeleton. Show and Hiden work on the same box scale, so Show first clears whatever
 * is still running there.
 */
#include "games/character/chapter_bubble.h"

#include "platform/anim/skeleton.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(Bubble)
void Bubble::Describe(engine::TypeBuilder<Bubble>& t) {
    t.Field("box", &Bubble::box).Field("icon", &Bubble::icon).Operation("Hiden", [](Bubble& b) { b.Hiden(); });
}

void Bubble::Show(const engine::Sprite& sprite) {
    GetObject().SetActive(true);
    if (icon) icon->sprite = sprite;
    engine::Object* b = box.Get();
    if (!b) return;
    engine::Tween::Rewind(b); // a hide or wobble still running, delays included
    engine::Tween::Scale(b, engine::Vec3::One(), kGrowSeconds).SetEase(engine::Ease::OutBounce);
    // The wobble is delayed by the 0.5 s growth because both tweens drive the same scale; together
    // they take 1 s.
    engine::Tween::PunchScale(b, engine::Vec3{kWobble, kWobble, kWobble}, kGrowSeconds, 1, 1)
        .SetDelay(kGrowSeconds)
        .SetEase(engine::Ease::OutBounce);
}

// Only the box shrinks; the bubble's own object stays active. A Show during that second takes over
// through its Rewind.
void Bubble::Hiden() {
    if (engine::Object* b = box.Get())
        engine::Tween::Scale(b, engine::Vec3{0, 0, 0}, kShrinkSeconds).SetEase(engine::Ease::OutBounce);
}

ENGINE_DEFINE_COMPONENT(ChapterBubble)
void ChapterBubble::Describe(engine::TypeBuilder<ChapterBubble>& t) {
    t.Field("bubble", &ChapterBubble::bubble).Field("skeleton", &ChapterBubble::skeleton);
}

void ChapterBubble::PlayAnimation(const std::string& anim, bool loop) {
    if (engine::Skeleton* s = skeleton.Get()) s->PlayAnimation(0, anim, loop);
}

} // namespace com::wrenlet::mirel::dance
