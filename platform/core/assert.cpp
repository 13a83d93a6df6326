/*
 * Logs a failed assertion and then, if a process-wide flag says so, aborts; the build sets the
 * flag's starting value.
 */
#include "platform/core/assert.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace engine {
namespace {

#ifdef MIREL_ASSERTS_STOP
constexpr bool kStopByDefault = true;
#else
constexpr bool kStopByDefault = false;
#endif

// Atomic, since assertions may fail on one thread while another changes the flag.
std::atomic<bool> gStop{kStopByDefault};

} // namespace

bool AssertsStop() { return gStop.load(); }
void SetAssertsStop(bool stop) { gStop.store(stop); }

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    // Read once, so logging and aborting follow the same answer.
    const bool stop = AssertsStop();
    if (stop) SetLogToStderr(true); // the reason for the abort is never swallowed
    LogError("assertion failed: " + std::string(message) + " (" + condition + ", " + file + ":" +
             std::to_string(line) + ")");
    if (stop) std::abort();
}

} // namespace engine
