#include "games/laundry/laundry_common.h"

#include "games/laundry/laundry_manager.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "shell/con_troller_sound.h"

namespace laundry {

void GameSound(int id) {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(id);
}

void Talk() {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVat();
}

void CharacterLine(int id) {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVatRa(id);
}

void SetAreas(engine::Object* object, bool on) {
    if (!object) return;
    for (engine::ContactArea* area : object->GetComponents<engine::ContactArea>()) area->SetEnabled(on);
}

bool AreaOn(const engine::Object* object) {
    if (!object) return false;
    const engine::ContactArea* area = object->GetComponent<engine::ContactArea>();
    return area && area->Enabled();
}

engine::SpriteRenderer* SpriteOf(const engine::Object* object) {
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void SetOrder(engine::Object* object, int order) {
    if (engine::SpriteRenderer* sprite = SpriteOf(object)) sprite->SetSortingOrder(order);
}

engine::Object* Spawn(const engine::TemplateRef& effect, engine::Vec3 at) {
    if (!effect) return nullptr;
    engine::Object* fx = engine::World::Current().Instantiate(*effect, engine::Vec3{at.x, at.y, 0});
    if (fx) fx->SetActive(true);
    return fx;
}

void Cheer() {
    if (LaundryManager* manager = LaundryManager::Instance.Get()) manager->Cheer();
}

} // namespace laundry
