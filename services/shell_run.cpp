/*
 * Sets up the process-wide state the shell uses during one run and lets go of it at the end.
 * BeginShellRun resets first and applies the run's settings afterwards, so that the resets cannot
 * undo them.
 */
#include "services/shell_run.h"

#include "platform/services/parental_gate.h"
#include "platform/services/reachability.h"
#include "platform/services/store.h"
#include "services/services_shell_types.h"
#include "shell/activity_catalogue.h"
#include "shell/remote_content.h"
#include "shell/shell_services.h"
#include "shell/shell_types.h"

void BeginShellRun(const ShellRunSettings& s) {
    ResetShellRunState();
    ResetServicesShellRunState();
    RemoteContent::SetContentSystem(s.content);
    auto developer = s.values.find("developer_activities");
    // Just the exact text "1" turns this on; a missing key or "true" gives false.
    ActivityCatalogue::SetShowDeveloper(developer != s.values.end() && developer->second == "1");
    engine::Reachability::Get().Reset();
    engine::Reachability::Get().Configure(engine::ReachabilitySettings::FromValues(s.values, s.contentBase));
    engine::Store::Get().Reset();
    engine::Store::Get().SetShowDialogs(s.window);
    // The back key on the parental gate is its cancel.
    ShellServices::backOnDialog = [](engine::World& world) {
        // Returns true when the gate was open and has been answered, false when there was nothing
        // to cancel.
        auto* gate = world.GetSystem<engine::ParentalGate>();
        if (!gate || !gate->IsOpen()) return false;
        gate->Answer(false);
        return true;
    };
}

void EndShellRun() {
    // The content system was handed in as a plain pointer, so it is dropped here rather than kept
    // beyond the run.
    RemoteContent::SetContentSystem(nullptr);
    ShellServices::Clear();
    engine::Reachability::Get().Reset();
}
