#include "platform/services/service_setup.h"

#include "platform/core/log.h"
#include "platform/services/service_settings.h"
#include "platform/services/wall_clock.h"

namespace engine {

void ConfigureServices(const std::map<std::string, std::string>& values, bool windowed) {
    ServiceSettings::Configure(values);
    // services.dialogs=true draws what the window would (placeholder ads, the
    // consent form, the parental gate) in a headless run too, so scripts can
    // press their buttons and take pictures of them.
    ServiceSettings::SetWindowed(windowed || ServiceSettings::GetBool("services.dialogs", false));

    std::string mode = ServiceSettings::GetChoice("clock", {"real", "virtual"}, windowed ? "real" : "virtual");
    if (mode == "real") {
        WallClock::UseReal();
        return;
    }
    static std::string startedFrom;
    static bool started = false;
    std::string startText = ServiceSettings::Get("clock.start", "");
    if (started && WallClock::IsVirtual() && startText == startedFrom) return; // a relaunch: time goes on
    double start = WallClock::SystemNow();
    if (!startText.empty() && !WallClock::Parse(startText, start)) {
        LogWarning("services: clock.start=" + startText + " is not an ISO 8601 UTC time; starting from now");
        start = WallClock::SystemNow();
    }
    WallClock::UseVirtual(start);
    startedFrom = startText;
    started = true;
}

} // namespace engine
