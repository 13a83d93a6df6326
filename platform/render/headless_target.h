#pragma once
// A frame in memory, 1280 x 768 unless told: what tests probe and the
// headless runner saves as PNG screenshots. It draws on the GPU (the
// process's headless GL context, into a GlFrame of its own, read back when
// the frame is looked at), exactly as the window does, or, where no context
// can be made or the CPU is asked for, with the rasteriser into the frame
// itself. Nothing is loaded or made until the first frame is drawn.
#include <memory>
#include <string>

#include "platform/render/color32.h"
#include "platform/render/gl_frame.h"
#include "platform/render/render_target.h"

namespace engine {

class GlBackend;
class Rasterizer;

class HeadlessTarget : public RenderTarget {
public:
    struct Options {
        int width = 1280, height = 768;
        RenderBackend backend = PreferredBackend();
        int cpuThreads = 0; // for the rasteriser: 0 is one per core, at most 8
    };
    explicit HeadlessTarget(int width = 1280, int height = 768);
    explicit HeadlessTarget(const Options& options);
    ~HeadlessTarget() override;
    HeadlessTarget(const HeadlessTarget&) = delete;
    HeadlessTarget& operator=(const HeadlessTarget&) = delete;

    int Width() const override { return width; }
    int Height() const override { return height; }
    void Draw(const DrawList& list) override;
    bool ReadFrame(Bitmap& out) override;
    void Resize(int width, int height);

    // The frame drawn last (black before the first).
    const Bitmap& Frame() const;
    // The colour at a pixel from the top-left corner; clear outside the frame.
    Color32 PixelAt(int x, int y) const;
    // Writes the frame as PNG; false, with an error logged, when it cannot.
    bool SaveScreenshot(const std::string& path) const;

    // Whether the last frame was drawn on the GPU.
    bool DrewOnGpu() const { return onGpu; }
    // The GPU backend that drew it (nullptr on the CPU): for tests and figures.
    const GlBackend* Gpu() const;

private:
    bool DrawOnGpu(const DrawList& list);
    void ReleaseFramebuffer();
    void ReadBack() const;

    Options options;
    int width = 0, height = 0;
    mutable Bitmap frame;
    mutable bool frameStale = false; // the GPU holds a newer frame than `frame`
    bool onGpu = false;
    bool saidNoFramebuffer = false;
    std::unique_ptr<Rasterizer> cpu;
    GlFrame gpuFrame;             // valid under `generation`
    std::uint64_t generation = 0; // of the headless context gpuFrame was made in
};

} // namespace engine
