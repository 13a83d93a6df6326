/*
 * Keeps one process-wide count of outstanding work, raised by creating a token and lowered once
 * when it is released or destroyed.
 */
#include "platform/core/in_flight.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> gInFlight{0};
}

int InFlightCount() { return gInFlight.load(std::memory_order_acquire); }

InFlightToken::InFlightToken() { gInFlight.fetch_add(1, std::memory_order_acq_rel); }

InFlightToken::~InFlightToken() { Release(); }

InFlightToken& InFlightToken::operator=(InFlightToken&& other) noexcept {
    if (this != &other) {
        // This token's old piece of work ends before it takes over the other's.
        Release();
        held = other.held;
        other.held = false;
    }
    return *this;
}

void InFlightToken::Release() {
    if (!held) return;
    held = false;
    gInFlight.fetch_sub(1, std::memory_order_acq_rel);
}

} // namespace engine
