#pragma once
// Draws a world into a target: black bars around the main camera's
// letterboxed viewport, the camera's background, every active world drawable
// of all open scenes in draw order (see draw_order.h), then the canvases (see
// ui_order.h), clipped by their scroll views. It builds the frame's DrawList;
// the target draws it (on the GPU, or the CPU as fallback). The same path
// serves the window and headless runs, so a screenshot shows what the
// window shows.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/art_cache.h"
#include "platform/render/camera.h"
#include "platform/render/render_target.h"

namespace engine {

class ScrollView;
class UiGraphic;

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
    // The interface's graphics and scroll views by object, found again only
    // when the world's hierarchy changed (a scroll view's clip flag is read
    // as it is drawn).
    std::unordered_map<const Object*, std::vector<UiGraphic*>> graphicsOn;
    std::unordered_map<const Object*, std::vector<ScrollView*>> scrollViewsOn;
    std::uint64_t interfaceVersion = 0;
    Stats stats;
    bool warnedNoCamera = false;
};

} // namespace engine
