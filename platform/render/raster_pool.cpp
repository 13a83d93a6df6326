/*
 * Runs numbered parts of one job on the caller and a fixed set of sleeping threads. Run publishes
 * the job under the mutex and raises generation; each worker wakes, takes part numbers from the
 * shared counter and reports back through pending. There is room for a single job, so calls to Run
 * must not overlap or nest.
 */
#include "platform/render/raster_pool.h"

#include <algorithm>

namespace engine {

RasterPool::RasterPool(int threads) {
    // hardware_concurrency may return 0 when it cannot tell; the clamp makes that 1, which leaves
    // no workers and has Run do the parts itself.
    if (threads <= 0) threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    for (int i = 1; i < threads; ++i) workers.emplace_back([this] { WorkerLoop(); });
}

RasterPool::~RasterPool() {
    {
        // Set under the lock, so a worker between testing its condition and falling asleep cannot
        // miss it.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& t : workers) t.join();
}

void RasterPool::Work() {
    const auto* fn = job.load();
    // The atomic increment hands each number to one thread only, and a quick thread simply takes
    // more parts.
    for (int part = nextPart++; part < parts; part = nextPart++) (*fn)(part);
}

void RasterPool::WorkerLoop() {
    unsigned long long seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping) return;
            seen = generation;
        }
        Work();
        {
            std::lock_guard lock(mutex);
            --pending;
        }
        finished.notify_all();
    }
}

// Every worker passes through every job before Run returns, so none can
// wake late and take a part of the next one.
void RasterPool::Run(int count, const std::function<void(int)>& fn) {
    if (count <= 0) return;
    if (workers.empty() || count == 1) {
        for (int i = 0; i < count; ++i) fn(i);
        return;
    }
    {
        std::lock_guard lock(mutex);
        job = &fn;
        parts = count;
        nextPart = 0;
        pending = int(workers.size());
        ++generation;
    }
    wake.notify_all();
    Work();
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return pending == 0; });
    job = nullptr;
}

} // namespace engine
