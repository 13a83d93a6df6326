/*
 * Rasterises SVG jobs on a background thread and hands the bitmaps back in a list. Submit queues a
 * job and wakes Loop, which draws it and appends to finished, and TakeFinished empties that list.
 * One mutex guards the shared state, and Loop lets go of it while drawing.
 */
#include "platform/render/vector_art_worker.h"

#include "platform/render/svg_raster.h"

namespace engine {

VectorArtWorker::~VectorArtWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        // Queued jobs are dropped, but one already being drawn runs to its end before the join
        // returns.
        queue.clear();
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void VectorArtWorker::Submit(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(std::move(job));
        ++outstanding;
        // The thread starts with the first job, so an unused worker costs none.
        if (!thread.joinable()) thread = std::thread([this] { Loop(); });
    }
    wake.notify_one();
}

std::vector<VectorArtWorker::Done> VectorArtWorker::TakeFinished() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<Done> out = std::move(finished);
    finished.clear();
    outstanding -= out.size();
    return out;
}

size_t VectorArtWorker::Outstanding() const {
    std::lock_guard<std::mutex> lock(mutex);
    return outstanding;
}

void VectorArtWorker::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    // An empty queue is not enough: Loop takes a job off before drawing it, and busy covers that
    // gap.
    idle.wait(lock, [this] { return queue.empty() && !busy; });
}

void VectorArtWorker::Loop() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        Job job = std::move(queue.front());
        queue.pop_front();
        busy = true;
        lock.unlock();
        Done done;
        done.key = std::move(job.key);
        Bitmap bitmap(job.width, job.height);
        bool ok = true;
        // Stops at the first picture that fails, leaving done.bitmap empty and failedPicture at
        // its index.
        for (size_t k = 0; k < job.pictures.size() && ok; ++k) {
            ok = DrawSvgInto(*job.pictures[k], bitmap, job.xs[k], 0, job.height, job.height, done.error);
            if (!ok) done.failedPicture = int(k);
        }
        if (ok) done.bitmap = std::move(bitmap);
        lock.lock();
        busy = false;
        finished.push_back(std::move(done));
        if (queue.empty()) idle.notify_all();
    }
}

} // namespace engine
