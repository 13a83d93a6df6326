/*
 * Keeps one KitchenManager reachable through Instance and sets up the hint for the first tap.
 */
#include "games/kitchen/kitchen_manager.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "toolkit/next_touch.h"


ENGINE_DEFINE_COMPONENT(KitchenManager)

engine::Handle<KitchenManager> KitchenManager::Instance;

void KitchenManager::Describe(engine::TypeBuilder<KitchenManager>& t) { t.Field("firstTouch", &KitchenManager::firstTouch); }

void KitchenManager::OnCreate() {
    // A manager already queued for destruction does not count as running, so a new one can take
    // its place.
    if (KitchenManager* live = Instance.Get(); live && live != this && !live->GetObject().DestroyQueued()) {
        engine::LogWarning("KitchenManager: one is already running; this copy removes itself");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    Instance = this;
}

void KitchenManager::OnStart() {
    if (engine::Object* first = firstTouch.Get()) toolkit::NextTouch::Tap(*this, *first);
}

void KitchenManager::OnDestroy() {
    // A copy that removed itself must not clear the handle of the one still running.
    if (Instance.Get() == this) Instance.Reset();
}

