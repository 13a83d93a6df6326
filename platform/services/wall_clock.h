#pragma once
// The wall clock services read (ad pacing, analytics time stamps): UTC
// seconds since 1970, never local time, so a change of time zone, daylight
// saving or language cannot move it.
//
// Real mode reads the system clock. Virtual mode starts at a chosen moment
// and moves only when told (the service queue advances it by each frame's
// unscaled time), so headless runs and tests are reproducible and a relaunch
// in one process carries on where the last run stopped.
//
// Text form: ISO 8601 in UTC with milliseconds, "2026-12-23T14:42:37.250Z".
#include <mutex>
#include <string>

namespace engine {

class WallClock {
public:
    WallClock() = delete;

    static double Now();
    static void UseReal();
    static void UseVirtual(double startSeconds);
    static bool IsVirtual();
    // Moves a virtual clock on; a real one ignores it.
    static void Advance(double seconds);

    // The system clock, whatever the mode.
    static double SystemNow();

    static std::string Format(double utcSeconds);
    // Accepts "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+00:00)"; a space may stand
    // for the T. False for anything else (local-time text included).
    static bool Parse(const std::string& text, double& utcSeconds);

private:
    static std::mutex mutex;
    static bool virtualMode;
    static double virtualNow;
};

} // namespace engine
