/*
 * Looks up sprites and passes the cheer on for the laundry's stages; SpriteOf() and SetOrder()
 * accept a null object, and Cheer() does nothing while no LaundryManager is published.
 */
#include "games/laundry/laundry_common.h"

#include "games/laundry/laundry_manager.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"

namespace laundry {

engine::SpriteRenderer* SpriteOf(const engine::Object* object) {
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void SetOrder(engine::Object* object, int order) {
    if (engine::SpriteRenderer* sprite = SpriteOf(object)) sprite->SetSortingOrder(order);
}

void Cheer() {
    if (LaundryManager* manager = LaundryManager::Instance.Get()) manager->Cheer();
}

} // namespace laundry
