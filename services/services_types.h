#pragma once
// The services' entry points for the app: registration of their component
// types for scene data (ads, consent and settings, remote configuration,
// analytics, more games), and the reset of their run state (static instance
// fields and the banner height) for a relaunch inside one process. The
// connectivity check and the rating prompt have their own pair in
// services_shell_types.h.
void RegisterServicesTypes();
void ResetServicesRunState();
