/*
 * Asks the live IntergrateMAX to hide its banner at start, and does nothing without one.
 */
#include "services/reset_banner.h"

#include "platform/core/type_builder.h"
#include "services/intergrate_max.h"

ENGINE_DEFINE_COMPONENT(ResetBanner)

void ResetBanner::Describe(engine::TypeBuilder<ResetBanner>&) {}

void ResetBanner::OnStart() {
    if (IntergrateMAX* ads = IntergrateMAX::instance.Get()) ads->HidenBanner();
}
