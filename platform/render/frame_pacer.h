#pragma once
// Keeps a window's frames to the display's rate. With vsync, showing a frame
// waits for the display and the pacer adds nothing; where showing returns at
// once (no vsync, a virtual X server, a driver that ignores it) it names a
// later start for the next frame, so frames come at the display's rate (60
// a second when the display does not say) and the loop sleeps in between
// instead of spinning.
#include <chrono>
#include <optional>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // refreshHz: the display's rate; 0 or an unlikely value means 60.
    explicit FramePacer(int refreshHz = 0);

    // Called when a frame has been shown: when the next one should start
    // (shownAt itself when the display already held the frame back).
    Clock::time_point NextStart(Clock::time_point shownAt);
    // After a pause (a hidden window): the next frame starts at once.
    void Restart() { lastStart.reset(); }
    Clock::duration Period() const { return period; }

private:
    Clock::duration period;
    std::optional<Clock::time_point> lastStart;
};

} // namespace engine
