#pragma once
// Draws a world into a target: black bars around the main camera's
// letterboxed viewport, the camera's background, every active world drawable
// of all open scenes in draw order (see draw_order.h), then the canvases (see
// ui_order.h), clipped by their scroll views. It builds the frame's DrawList;
// the target draws it (on the GPU, or the CPU as fallback). The same path
// serves the window and headless runs, so a screenshot shows what the
// window shows.
#include "platform/core/world.h"
#include "platform/render/art_cache.h"
#include "platform/render/camera.h"
#include "platform/render/render_target.h"

namespace engine {

class Renderer {
public:
    explicit Renderer(ArtCache& art = SharedArtCache());

    // Draws nothing while the target has no size (a minimised window).
    void Render(World& world, RenderTarget& target);

    struct Stats {
        int worldDrawables = 0;
        int canvases = 0;
        int commands = 0;
        bool hadCamera = false;
    };
    const Stats& LastStats() const { return stats; }
    ArtCache& Art() { return art; }

private:
    void DrawWorld(World& world, const CameraFrame& cf);
    void DrawInterface(World& world, const CameraFrame& cf);

    ArtCache& art;
    DrawList list;
    Stats stats;
    bool warnedNoCamera = false;
};

} // namespace engine
