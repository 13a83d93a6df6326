#include "games/laundry/laundry_manager.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "toolkit/next_touch.h"


ENGINE_DEFINE_COMPONENT(LaundryManager)

engine::Handle<LaundryManager> LaundryManager::Instance;

void LaundryManager::Describe(engine::TypeBuilder<LaundryManager>& t) { t.Field("firstTouch", &LaundryManager::firstTouch); }

void LaundryManager::OnCreate() {
    if (LaundryManager* live = Instance.Get(); live && live != this && !live->GetObject().DestroyQueued()) {
        engine::LogWarning("LaundryManager: one is already running; this copy removes itself");
        GetWorld()->Destroy(&GetObject());
        return;
    }
    Instance = this;
}

void LaundryManager::OnStart() {
    if (engine::Object* first = firstTouch.Get()) toolkit::NextTouch::Tap(*this, *first);
}

void LaundryManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

