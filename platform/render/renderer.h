#pragma once
// Draws a world into a frame: black bars around the main camera's
// letterboxed viewport, the camera's background, every active world drawable
// of all open scenes in draw order (see draw_order.h), then the canvases (see
// ui_order.h), clipped by their scroll views. The same path serves the window
// and headless runs, so a screenshot shows what the window shows.
#include "platform/core/world.h"
#include "platform/render/art_cache.h"
#include "platform/render/camera.h"
#include "platform/render/rasterizer.h"
#include "platform/render/render_target.h"

namespace engine {

class Renderer {
public:
    // threads: for rasterising (0: one per core, at most 8).
    explicit Renderer(ArtCache& art = SharedArtCache(), int threads = 0);

    void Render(World& world, Bitmap& frame);
    void Render(World& world, RenderTarget& target) { Render(world, target.Frame()); }

    struct Stats {
        int worldDrawables = 0;
        int canvases = 0;
        int commands = 0;
        bool hadCamera = false;
    };
    const Stats& LastStats() const { return stats; }
    ArtCache& Art() { return art; }
    int ThreadCount() const { return rasterizer.ThreadCount(); }

private:
    void DrawWorld(World& world, const CameraFrame& cf);
    void DrawInterface(World& world, const CameraFrame& cf);

    ArtCache& art;
    Rasterizer rasterizer;
    DrawList list;
    Stats stats;
    bool warnedNoCamera = false;
};

} // namespace engine
