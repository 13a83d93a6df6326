#include "platform/render/frame_pacer.h"

namespace engine {

namespace {
// A frame shown this close to its due time was held back by the display.
constexpr auto kSlack = std::chrono::milliseconds(1);
} // namespace

FramePacer::FramePacer(int hz)
    : period(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
          1.0 / ((hz >= 24 && hz <= 500) ? hz : 60)))) {}

FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point shownAt) {
    Clock::time_point due = lastStart ? *lastStart + period : shownAt;
    // Late, or held by vsync: start now and count from here; early: wait for the due time.
    Clock::time_point start = shownAt + kSlack >= due ? shownAt : due;
    lastStart = start;
    return start;
}

} // namespace engine
