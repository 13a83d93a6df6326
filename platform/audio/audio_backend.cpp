/*
 * Gives each StopReason a fixed lower-case word, and "?" for a value outside the enumeration.
 */
#include "platform/audio/audio_backend.h"

namespace engine {

std::string_view StopReasonName(StopReason reason) {
    switch (reason) {
    case StopReason::Ended: return "ended";
    case StopReason::Cut: return "cut";
    case StopReason::Stopped: return "stopped";
    case StopReason::Disabled: return "disabled";
    case StopReason::Destroyed: return "destroyed";
    case StopReason::Shutdown: return "shutdown";
    }
    return "?";
}

} // namespace engine
