/*
 * Fits a view of fixed shape into a window and converts points between window pixels, fractions of
 * the view, world units and interface units. Screen and world are joined through viewport
 * fractions, so the y flip is done in the screen step and the camera's position and size come in
 * only in the world step. The interface conversions leave the camera out and use the viewport
 * rectangle alone.
 */
#include "platform/input/camera_view.h"

#include <cmath>

namespace engine {

namespace {
// Infinity passes v > 0, so finiteness is tested as well; NaN fails both.
bool Positive(float v) { return std::isfinite(v) && v > 0; }
bool Finite(float v) { return std::isfinite(v); }
} // namespace

CameraView CameraView::Letterboxed(float windowWidth, float windowHeight, Vec2 position, float orthographicSize,
                                   float aspect) {
    CameraView v;
    v.position = position;
    v.orthographicSize = orthographicSize;
    v.aspect = aspect;
    if (!Positive(windowWidth) || !Positive(windowHeight) || !Positive(aspect)) {
        v.viewport = {0, 0, 0, 0}; // a minimised window: nothing is shown, nothing is hit
        return v;
    }
    if (windowWidth / windowHeight > aspect) { // wider than the view: bars left and right
        // A 1600 x 768 window at 5:3 gives w = 1280 and x = 160, a bar of 160 pixels on each side.
        float w = windowHeight * aspect;
        v.viewport = {(windowWidth - w) / 2, 0, w, windowHeight};
    } else { // taller: bars above and below
        float h = windowWidth / aspect;
        v.viewport = {0, (windowHeight - h) / 2, windowWidth, h};
    }
    return v;
}

bool CameraView::IsValid() const {
    return Finite(position.x) && Finite(position.y) && Positive(orthographicSize) && Positive(aspect) &&
           Finite(viewport.x) && Finite(viewport.y) && Positive(viewport.width) && Positive(viewport.height);
}

Vec2 CameraView::ScreenToViewport(Vec2 s) const {
    // Guards the division; an empty viewport answers the middle, which ViewportToWorld then turns
    // into the camera's position.
    if (!Positive(viewport.width) || !Positive(viewport.height)) return {0.5f, 0.5f};
    return {(s.x - viewport.x) / viewport.width, 1 - (s.y - viewport.y) / viewport.height};
}

Vec2 CameraView::ViewportToScreen(Vec2 v) const {
    return {viewport.x + v.x * viewport.width, viewport.y + (1 - v.y) * viewport.height};
}

Vec2 CameraView::ViewportToWorld(Vec2 v) const {
    if (!IsValid()) return position;
    // With orthographicSize 5 the view is 10 high, so v.y = 1 lands 5 units above the centre.
    return {position.x + (v.x - 0.5f) * WorldWidth(), position.y + (v.y - 0.5f) * WorldHeight()};
}

Vec2 CameraView::WorldToViewport(Vec2 w) const {
    if (!IsValid()) return {0.5f, 0.5f};
    return {(w.x - position.x) / WorldWidth() + 0.5f, (w.y - position.y) / WorldHeight() + 0.5f};
}

Vec3 CameraView::ScreenToWorld(Vec2 screen) const { return Vec3(ViewportToWorld(ScreenToViewport(screen))); }

Vec2 CameraView::WorldToScreen(Vec3 world) const { return ViewportToScreen(WorldToViewport(world.XY())); }

Vec2 CameraView::ScreenToDesign(Vec2 s) const {
    if (!Positive(viewport.width) || !Positive(viewport.height)) return {kDesignWidth / 2, kDesignHeight / 2};
    return {(s.x - viewport.x) * kDesignWidth / viewport.width, (s.y - viewport.y) * kDesignHeight / viewport.height};
}

Vec2 CameraView::DesignToScreen(Vec2 d) const {
    return {viewport.x + d.x * viewport.width / kDesignWidth, viewport.y + d.y * viewport.height / kDesignHeight};
}

} // namespace engine
