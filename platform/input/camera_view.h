#pragma once
// The maths of an orthographic 2D camera: where its view sits in the window
// (letterboxed to keep its shape) and how screen pixels, viewport fractions,
// interface design units and world points convert. The renderer owns the
// drawing camera and hands its view to the InputSystem every frame.
//
// Screen: window pixels from the top-left corner, y down.
// Viewport: 0..1 across the camera's view, from its bottom-left, y up.
// Design: the interface canvas of 1280 x 768 units, from its top-left, y down.
// World: y up; the view is 2 * orthographicSize high and aspect times as wide.
#include "platform/core/math.h"

namespace engine {

constexpr float kDesignWidth = 1280;
constexpr float kDesignHeight = 768;
constexpr float kDesignAspect = kDesignWidth / kDesignHeight; // 5:3

// A region of the window in pixels, from its top-left corner.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const {
        return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

struct CameraView {
    Vec2 position;                 // world point at the centre of the view
    float orthographicSize = 5;    // half the view's height, world units
    float aspect = kDesignAspect;  // the view's width over its height
    PixelRect viewport{0, 0, kDesignWidth, kDesignHeight};

    // The view drawn as large as fits in the window with its aspect kept,
    // centred, bars on the two other sides.
    static CameraView Letterboxed(float windowWidth, float windowHeight, Vec2 position = {},
                                  float orthographicSize = 5, float aspect = kDesignAspect);

    // Finite, positive sizes; conversions of an invalid view give the centre
    // of the view rather than NaN.
    bool IsValid() const;
    float WorldHeight() const { return 2 * orthographicSize; }
    float WorldWidth() const { return 2 * orthographicSize * aspect; }
    bool InViewport(Vec2 screen) const { return viewport.Contains(screen); }

    Vec2 ScreenToViewport(Vec2 screen) const;
    Vec2 ViewportToScreen(Vec2 viewportPoint) const;
    Vec2 ViewportToWorld(Vec2 viewportPoint) const;
    Vec2 WorldToViewport(Vec2 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const; // z = 0
    Vec2 WorldToScreen(Vec3 world) const;  // z is ignored
    Vec2 ScreenToDesign(Vec2 screen) const;
    Vec2 DesignToScreen(Vec2 design) const;
};

} // namespace engine
