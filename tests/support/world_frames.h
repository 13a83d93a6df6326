#pragma once
// Drives a test's world on the virtual clock the way the game loop does:
// fixed 1/60 s frames. Time limits count unscaled game time, so a test that
// slows or stops the clock still ends.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/world.h"

namespace testsupport {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void StepFrames(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
}

// Frames until at least `seconds` of game time have passed.
inline void StepFor(engine::World& world, float seconds) {
    const double end = world.Time().unscaledTime + seconds - 1e-6;
    while (world.Time().unscaledTime < end) world.Step(kFrame);
}

// Frames until cond holds; false once maxSeconds of game time pass without it.
inline bool StepUntil(engine::World& world, const std::function<bool()>& cond, float maxSeconds) {
    const double end = world.Time().unscaledTime + maxSeconds;
    while (!cond()) {
        if (world.Time().unscaledTime >= end) return false;
        world.Step(kFrame);
    }
    return true;
}

// For answers from worker threads (HTTP, files): frames with short real
// sleeps until cond holds, for at most realSeconds of real time.
inline bool PumpUntil(engine::World& world, const std::function<bool()>& cond, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        world.Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testsupport
