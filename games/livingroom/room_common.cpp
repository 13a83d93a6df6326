/*
 * Wraps sound, effect and component switching for the rooms so that callers need no null checks.
 * Each sound call looks the controller up again, so no pointer to it is kept between scenes.
 */
#include "games/livingroom/room_common.h"

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "shell/con_troller_sound.h"

namespace rooms {

namespace {
constexpr float kEffectSeconds = 3; // what AutoDestroy gives a copy by default
}

void GameSound(int id) {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(id);
}

void TalkSound() {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVat();
}

void EntranceSound(int id) {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVatRa(id);
}

// Returns null when the effect is unset or no copy was made. The copy is already due for
// destruction after 3 s, so a caller must not keep the pointer longer.
engine::Object* EffectAt(const engine::TemplateRef& effect, engine::World& world, engine::Vec3 position) {
    if (!effect) return nullptr;
    engine::Object* copy = world.Instantiate(*effect, position);
    if (copy) world.Destroy(copy, kEffectSeconds);
    return copy;
}

void SetAreas(engine::Object& obj, bool on) {
    for (auto* area : obj.GetComponents<engine::ContactArea>()) area->SetEnabled(on);
}

// One enabled area is enough for true; an object without areas gives false.
bool AreaEnabled(const engine::Object& obj) {
    for (auto* area : obj.GetComponents<engine::ContactArea>())
        if (area->Enabled()) return true;
    return false;
}

void SetAnimator(engine::Object& obj, bool on) {
    if (auto* animator = obj.GetComponent<engine::Animator>()) animator->SetEnabled(on);
}

} // namespace rooms
