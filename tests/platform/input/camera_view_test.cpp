// Screen, viewport, design and world conversions of the camera view.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/input/camera_view.h"

namespace {

using engine::CameraView;
using engine::Vec2;

// The same tolerance serves pixels and world units, so callers may compare either kind of point.
void ExpectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST(CameraView, DesignWindowMapsScreenToTheTenUnitHighWorld) {
    // Size 5 is half the height: 768 pixels show 10 units, 76.8 pixels each. Half the width is 5 *
    // 5/3 = 25/3 units, or 640 pixels.
    CameraView view; // 1280 x 768, size 5, 5:3
    const struct {
        Vec2 screen, world;
    } cases[] = {
        {{640, 384}, {0, 0}},
        {{0, 0}, {-25.0f / 3, 5}},
        {{1280, 768}, {25.0f / 3, -5}},
        {{1280, 0}, {25.0f / 3, 5}},
        {{640, 0}, {0, 5}}, // screen y down, world y up
    };
    for (auto& c : cases) {
        ExpectNear(view.ScreenToWorld(c.screen).XY(), c.world, "screen to world");
        ExpectNear(view.WorldToScreen(c.world), c.screen, "world to screen");
    }
    EXPECT_EQ(view.ScreenToWorld({10, 10}).z, 0);
    ExpectNear(view.ScreenToViewport({0, 768}), {0, 0}, "viewport origin is bottom-left");
}

TEST(CameraView, AMovedAndZoomedCameraRoundTrips) {
    CameraView view = CameraView::Letterboxed(1920, 1080, {3, -2}, 2.5f);
    // The points include the camera's own place and others off its centre, so a wrong offset,
    // scale or sign in just one direction shows up.
    for (Vec2 w : {Vec2{3, -2}, Vec2{0, 0}, Vec2{7.1f, 0.4f}, Vec2{-1, -4.5f}})
        ExpectNear(view.ScreenToWorld(view.WorldToScreen(w)).XY(), w, "round trip");
    ExpectNear(view.ScreenToWorld({960, 540}).XY(), {3, -2}, "centre of the window is the camera");
    EXPECT_FLOAT_EQ(view.WorldHeight(), 5);
}

TEST(CameraView, LetterboxKeepsTheShapeAndCentres) {
    const struct {
        float w, h;
        engine::PixelRect viewport;
    } cases[] = {
        {1280, 768, {0, 0, 1280, 768}},
        {1920, 1080, {60, 0, 1800, 1080}},   // wider: bars left and right
        {1024, 768, {0, 76.8f, 1024, 614.4f}}, // 4:3: bars above and below
        {640, 384, {0, 0, 640, 384}},
    };
    for (auto& c : cases) {
        CameraView v = CameraView::Letterboxed(c.w, c.h);
        EXPECT_NEAR(v.viewport.x, c.viewport.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.viewport.y, c.viewport.y, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.viewport.width, c.viewport.width, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.viewport.height, c.viewport.height, 1e-3) << c.w << "x" << c.h;
        EXPECT_TRUE(v.IsValid());
    }
    CameraView wide = CameraView::Letterboxed(1920, 1080);
    EXPECT_FALSE(wide.InViewport({30, 500}));  // on a bar
    EXPECT_TRUE(wide.InViewport({960, 540}));
    ExpectNear(wide.ScreenToDesign({60, 0}), {0, 0}, "design top-left");
    ExpectNear(wide.ScreenToDesign({1860, 1080}), {1280, 768}, "design bottom-right");
    // Design pixels are scaled by 1800 / 1280 = 1.40625 and moved past the bar: 640 * 1.40625 + 60
    // = 960.
    ExpectNear(wide.DesignToScreen({640, 384}), {960, 540}, "design centre");
}

TEST(CameraView, BrokenSizesGiveTheCentreNotNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CameraView minimised = CameraView::Letterboxed(0, 0);
    CameraView badSize;
    badSize.orthographicSize = 0;
    CameraView badAspect;
    badAspect.aspect = nan;
    CameraView nanWindow = CameraView::Letterboxed(nan, 600);
    // Each view breaks a different input of the conversions, which would otherwise divide by zero
    // or pass NaN on to game code.
    for (const CameraView* v : {&minimised, &badSize, &badAspect, &nanWindow}) {
        EXPECT_FALSE(v->IsValid());
        Vec2 w = v->ScreenToWorld({100, 100}).XY();
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
        Vec2 d = v->ScreenToDesign({100, 100});
        EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
    }
    // An empty viewport holds no point, not even its own corner.
    EXPECT_FALSE(minimised.InViewport({0, 0}));
}

} // namespace
