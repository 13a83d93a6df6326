/*
 * Makes short-lived copies of effect templates and restarts objects already in the scene. Both
 * copying functions book the destruction right after creating the copy, so the caller has nothing
 * to clean up but must not keep the returned pointer beyond the lifetime.
 */
#include "games/character/effect_copy.h"

#include "games/character/character_sound.h"
#include "platform/core/world.h"

namespace com::wrenlet::mirel::dance {

engine::Object* EffectUnder(const engine::TemplateRef& effect, engine::Object& parent, float lifetime) {
    // The parent supplies the world here, so one without a world gives null too.
    if (!effect || !parent.GetWorld()) return nullptr;
    engine::Object* copy = parent.GetWorld()->Instantiate(*effect, &parent);
    parent.GetWorld()->Destroy(copy, lifetime);
    sound::Play(sound::kSparkle);
    return copy;
}

engine::Object* EffectAt(const engine::TemplateRef& effect, engine::World& world, engine::Vec3 position, float lifetime) {
    if (!effect) return nullptr;
    engine::Object* copy = world.Instantiate(*effect, position);
    world.Destroy(copy, lifetime);
    sound::Play(sound::kSparkle);
    return copy;
}

void ShowAfresh(engine::Object* obj) {
    if (!obj) return;
    // Activating an object that is already active would change nothing, hence the switch off
    // first.
    obj->SetActive(false);
    obj->SetActive(true);
}

} // namespace com::wrenlet::mirel::dance
