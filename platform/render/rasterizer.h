#pragma once
// Draws a DrawList into a frame bitmap on the CPU: bilinear sampling (the
// image's halved levels when it is drawn much smaller), premultiplied
// source-over blending, crop, clip, radial fill and masks. The frame is split
// into bands of rows drawn in parallel; each pixel comes out the same
// whatever the number of threads, so screenshots are reproducible. It is the
// fallback where no GL context can be made, and the reference the GPU
// backend is compared with.
#include "platform/render/draw_list.h"
#include "platform/render/raster_pool.h"

namespace engine {

class Rasterizer {
public:
    // threads counts the caller's thread; 0 picks one per core (at most 8).
    explicit Rasterizer(int threads = 0) : pool(threads) {}
    void Draw(const DrawList& list, Bitmap& target);
    int ThreadCount() const { return pool.ThreadCount(); }

    static constexpr int kBandRows = 16;

private:
    RasterPool pool;
};

} // namespace engine
