#pragma once
// One thread that draws the art cache's vector pictures (emoji from their
// SVG), so a frame never waits for a picture: the cache hands a job over,
// draws the bitmap glyph meanwhile, and takes the finished bitmap up after
// a later frame. Submit and TakeFinished are for one thread (the cache's).
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/bitmap.h"

namespace engine {

class VectorArtWorker {
public:
    // Pictures drawn side by side into one width x height bitmap: picture
    // k fills the square of side `height` at x = xs[k].
    struct Job {
        std::string key;
        std::vector<std::shared_ptr<const std::string>> pictures;
        std::vector<int> xs;
        int width = 0, height = 0;
    };
    struct Done {
        std::string key;
        Bitmap bitmap;     // empty when a picture could not be drawn
        std::string error; // what was wrong then
        int failedPicture = -1;
    };

    VectorArtWorker() = default;
    ~VectorArtWorker(); // drops what is still queued
    VectorArtWorker(const VectorArtWorker&) = delete;
    VectorArtWorker& operator=(const VectorArtWorker&) = delete;

    void Submit(Job job);
    std::vector<Done> TakeFinished();
    // Jobs submitted and not yet taken up by TakeFinished.
    size_t Outstanding() const;
    // Blocks until every submitted job is finished (shots and benchmarks
    // that want the finished picture, never the frame loop).
    void WaitIdle();

private:
    void Loop();

    mutable std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> queue;
    std::vector<Done> finished;
    size_t outstanding = 0; // submitted, not yet taken
    bool busy = false;
    bool stopping = false;
    std::thread thread;
};

} // namespace engine
