/*
 * Drives delayed and posted callbacks from Run, which in the input phase moves the wall clock,
 * then runs posted calls, then due tasks. The task list has no lock and belongs to the main
 * thread; the mutex guards only the posted list. Callbacks are moved out of both lists before they
 * run, so they can schedule or post more work.
 */
#include "platform/services/service_queue.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/services/wall_clock.h"

namespace engine {

namespace {

// One throwing callback is logged and swallowed here, so the rest of the frame's callbacks still
// run.
void RunGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogError(std::string("service callback failed: ") + e.what());
    } catch (...) {
        LogError("service callback failed");
    }
}

} // namespace

ServiceQueue& ServiceQueue::Of(World& world) {
    if (auto* q = world.GetSystem<ServiceQueue>()) return *q;
    return *world.AddSystem(std::make_unique<ServiceQueue>(world));
}

ServiceQueue::TaskId ServiceQueue::After(double seconds, std::function<void()> fn, std::shared_ptr<bool> receiverGone) {
    TaskId id = nextId++;
    if (!(seconds >= 0)) seconds = 0; // NaN and negatives: as soon as possible
    tasks.push_back({id, Now() + seconds, world.Time().frameCount + 1, std::move(fn), std::move(receiverGone)});
    return id;
}

void ServiceQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(postedMutex);
    posted.push_back(std::move(fn));
}

void ServiceQueue::Cancel(TaskId id) {
    std::erase_if(tasks, [id](const Task& t) { return t.id == id; });
}

bool ServiceQueue::IsPending(TaskId id) const {
    return std::any_of(tasks.begin(), tasks.end(), [id](const Task& t) { return t.id == id; });
}

void ServiceQueue::Run(Phase phase, World&) {
    if (phase != Phase::Input) return;
    double now = Now();
    // The first run has no earlier reading (lastClock is -1) and only records one.
    if (lastClock >= 0) WallClock::Advance(now - lastClock);
    lastClock = now;

    std::vector<std::function<void()>> fromThreads;
    {
        std::lock_guard lock(postedMutex);
        // Swapping under the lock lets a callback call Post without deadlocking; its call waits
        // for the next input phase.
        fromThreads.swap(posted);
    }
    for (auto& fn : fromThreads) RunGuarded(fn);

    // Due tasks in order of due time, then of scheduling; tasks they add wait
    // for a later frame.
    long long frame = world.Time().frameCount;
    std::vector<Task> due;
    for (auto it = tasks.begin(); it != tasks.end();) {
        // The small tolerance absorbs rounding in the summed times. The frame test holds back zero
        // delays: a task added in frame 10 waits for frame 11.
        if (it->due <= now + 1e-9 && frame >= it->notBeforeFrame) {
            due.push_back(std::move(*it));
            it = tasks.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Task& a, const Task& b) { return a.due < b.due; });
    for (auto& t : due) {
        // Read just before the call, because an earlier callback in this loop may have set the
        // flag.
        if (t.receiverGone && *t.receiverGone) continue;
        RunGuarded(t.fn);
    }
}

} // namespace engine
