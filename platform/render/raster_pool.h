#pragma once
// A few worker threads that split one job into numbered parts (the bands of
// a frame). The caller's thread works too; Run returns when every part is done.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class RasterPool {
public:
    // threads counts the caller; 0 picks one per core, at most 8.
    explicit RasterPool(int threads = 0);
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    int ThreadCount() const { return int(workers.size()) + 1; }
    void Run(int parts, const std::function<void(int)>& job);

private:
    void WorkerLoop();
    void Work();

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake, finished;
    std::atomic<const std::function<void(int)>*> job{nullptr};
    std::atomic<int> parts{0};
    std::atomic<int> nextPart{0};
    int pending = 0;           // workers not yet through the current job
    unsigned long long generation = 0;
    bool stopping = false;
};

} // namespace engine
