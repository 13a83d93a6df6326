#pragma once
// The main-thread queue of a world's service stand-ins: delayed calls on the
// world's unscaled clock (an ad that takes 1 s to load, a form that answers
// after 0.5 s) and calls posted from other threads. Everything runs at the
// input phase of a frame, so service notifications reach game code on the
// main thread, before that frame's updates, and never inside the caller's
// own call. Unscaled time: a paused game (time scale 0) still gets answers.
//
// It also moves a virtual wall clock on by each frame's unscaled time.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/world.h"

namespace engine {

class ServiceQueue : public System {
public:
    using TaskId = std::uint64_t;

    // The world's queue, made on first use.
    static ServiceQueue& Of(World& world);
    explicit ServiceQueue(World& world) : world(world) {}

    // Runs fn at the first input phase at least seconds (unscaled) from now,
    // and never in the current frame. Dropped when receiverGone reads true.
    TaskId After(double seconds, std::function<void()> fn, std::shared_ptr<bool> receiverGone = {});
    // From any thread: runs fn at the next input phase.
    void Post(std::function<void()> fn);
    void Cancel(TaskId id);
    bool IsPending(TaskId id) const;
    size_t PendingCount() const { return tasks.size(); }

    // The clock the delays are counted on.
    double Now() const { return world.Time().unscaledTime; }

    void Run(Phase phase, World& world) override;

private:
    struct Task {
        TaskId id;
        double due;
        long long notBeforeFrame;
        std::function<void()> fn;
        std::shared_ptr<bool> receiverGone;
    };
    World& world;
    std::vector<Task> tasks; // main thread only
    TaskId nextId = 1;
    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
    double lastClock = -1;
};

} // namespace engine
