#pragma once
// Start of a run for the service stand-ins: the app passes its `--set`
// values and whether it has a window, before the first world frame. The
// stand-ins themselves are made per world on first use (AdMediation::Of,
// ConsentService::Of, RemoteConfig::Of, Analytics::Of, ImageDownloader::Of,
// ParentalGate::Of, LinkOpener::Of), from these settings.
//
// With "services.dialogs=true" a headless run draws and waits for the
// dialogs as the window does (scripts press their buttons).
//
// The wall clock: real in the window, virtual headless (from "clock.start",
// else the system's time). Called again for a relaunch in the same process,
// a virtual clock carries on from where it stood, so time keeps going
// forward across runs as it does on a device.
#include <map>
#include <string>

namespace engine {

void ConfigureServices(const std::map<std::string, std::string>& values, bool windowed);

} // namespace engine
