/*
 * Registers two component types with the engine and puts their static members back to starting
 * values, since statics outlive a run within one process.
 */
#include "services/services_shell_types.h"

#include "platform/core/type_builder.h"
#include "services/check_internet.h"
#include "services/rating_controller.h"

void RegisterServicesShellTypes() {
    engine::RegisterType<CheckInternet>();
    engine::RegisterType<RatingController>();
}

void ResetServicesShellRunState() {
    CheckInternet::Instance.Reset();
    CheckInternet::focusInternet = nullptr;
    RatingController::shownThisRun = false;
    RatingController::dueThisRun = false;
}
