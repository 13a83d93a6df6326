#pragma once
// The services' entry points for the app: registration of their component
// types for scene data (ads, consent and settings, remote configuration,
// analytics, more games), and the reset of their run state (static instance
// fields and the banner height) for a relaunch inside one process. The
// connectivity check and the rating prompt have their own pair in
// services_shell_types.h.
#include <map>
#include <string>

void RegisterServicesTypes();
void ResetServicesRunState();

// The start of a run for these services: the stand-ins take the `--set`
// values (keys in platform/services/service_settings.h) and learn whether
// the run has a window, and the run state is reset (a relaunch in one
// process starts clean). Call before the first scene loads.
void BeginServicesRun(const std::map<std::string, std::string>& values, bool window);
