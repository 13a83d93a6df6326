/*
 * Keeps a single adapter object alive across scenes, with instance pointing at it. A later copy
 * queues its own destruction and never takes the slot.
 */
#include "services/fan_adapter.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

ENGINE_DEFINE_COMPONENT(FanAdapter)

engine::Handle<FanAdapter> FanAdapter::instance;
const char* const FanAdapter::InterstitialPlacementId = "100000000000001_200000000000001";
const char* const FanAdapter::BannerPlacementId = "100000000000001_200000000000002";
const char* const FanAdapter::RewardedPlacementId = "100000000000001_200000000000003";

void FanAdapter::Describe(engine::TypeBuilder<FanAdapter>&) {}

void FanAdapter::OnCreate() {
    FanAdapter* live = instance.Get();
    // A holder already queued for destruction is ignored, so its successor can take over.
    if (live && live != this && !live->GetObject().DestroyQueued()) {
        GetWorld()->Destroy(&GetObject());
        return;
    }
    instance = this;
    GetWorld()->KeepAcrossScenes(&GetObject());
}

void FanAdapter::OnDestroy() {
    // A rejected copy passes here too; the test keeps it from clearing the live holder's slot.
    if (instance.Get() == this) instance.Reset();
}
