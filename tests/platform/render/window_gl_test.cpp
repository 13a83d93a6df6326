// The window on the GPU, on a real X display (ctest runs these under
// xvfb-run): SDL makes the GL context, frames read back as drawn, a frame
// that moved a picture leaves nothing behind, and showing a frame that
// changed nothing is harmless, whether the window keeps its frame in a
// framebuffer of its own (and swaps) or in its back buffer (and shows the
// changed parts), and a window made larger keeps showing its frames (the
// back buffer's old size once ended the process with an X error). Skipped,
// saying why, without a display or GL.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "platform/render/window_target.h"
#include "tests/platform/render/ui_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

class GpuWindow : public UiFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display (ctest runs this under xvfb-run)";
        WindowTarget::Options o;
        o.width = 640;
        o.height = 384;
        o.backend = RenderBackend::Gpu;
        o.showChangedOnly = GetParam();
        std::string error;
        if (!window.Open(o, error)) GTEST_SKIP() << "no window: " << error;
        if (!window.DrawsOnGpu()) GTEST_SKIP() << "no GL context for a window here";
    }
    Color32 Shown(Vec2 design) {
        Bitmap frame;
        EXPECT_TRUE(window.ReadFrame(frame));
        Vec2 p = CanvasToScreen(*canvas, RenderSystem::Of(world).CurrentView()).Apply(design);
        return UnpackPremultiplied(frame.At(int(p.x), int(p.y)));
    }
    void Frame() {
        window.PumpEvents(world);
        world.Step(1 / 60.f);
        renderer.Render(world, window);
    }
    WindowTarget window;
};

TEST_P(GpuWindow, DrawsOnTheGpuAndAMovedPictureLeavesNothingBehind) {
    EXPECT_GT(window.Width(), 0);
    UiImage* img = AddImage("Square", {300, 384}, {200, 200}, kRed);
    Frame();
    EXPECT_TRUE(Near(Shown({300, 384}), {255, 0, 0, 255})) << Show(Shown({300, 384}));
    window.Present();
    img->GetObject().SetLocalPosition({900, 384});
    Frame();
    EXPECT_TRUE(Near(Shown({900, 384}), {255, 0, 0, 255}));
    EXPECT_FALSE(Near(Shown({300, 384}), {255, 0, 0, 255})) << "the old place is drawn again";
    window.Present();
    Frame(); // nothing changed: nothing to draw or show
    window.Present();
    EXPECT_TRUE(Near(Shown({900, 384}), {255, 0, 0, 255}));
}

TEST_P(GpuWindow, AWindowMadeLargerShowsItsFramesWhole) {
    UiImage* img = AddImage("Square", {300, 384}, {200, 200}, kRed);
    Frame();
    window.Present();
    SDL_Window* shown = SDL_GL_GetCurrentWindow();
    ASSERT_NE(shown, nullptr);
    SDL_SetWindowSize(shown, 1200, 720);
    for (int i = 0; i < 30 && window.Width() != 1200; ++i) {
        SDL_Delay(10);
        Frame();
        window.Present();
    }
    ASSERT_EQ(window.Width(), 1200) << "the resize never arrived";
    // Frames after the resize, a changed one among them, each shown.
    for (int i = 0; i < 3; ++i) {
        img->GetObject().SetLocalPosition({300.f + 200 * i, 384});
        Frame();
        window.Present();
    }
    EXPECT_TRUE(Near(Shown({700, 384}), {255, 0, 0, 255})) << Show(Shown({700, 384}));
}

INSTANTIATE_TEST_SUITE_P(Showing, GpuWindow, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ChangedParts" : "WholeFrames"; });

} // namespace
