// The window backend on SDL's dummy video driver (no display needed, no GL:
// it draws on the CPU): it opens, sizes its frame to the window, turns mouse
// events into the one pointer in frame pixels, reports focus changes, sleeps
// while minimised, closes on request, and fails in one line without any
// display.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/input/input_system.h"
#include "platform/render/window_target.h"
#include "tests/platform/render/ui_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

class Window : public UiFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        WindowTarget::Options o;
        o.width = 1000;
        o.height = 600;
        o.vsync = false;
        if (!window.Open(o, error)) GTEST_SKIP() << "no dummy video driver: " << error;
    }
    void TearDown() override {
        window.Close();
        unsetenv("SDL_VIDEODRIVER");
    }
    void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // A window or app event (the type alone for the others).
    static void push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    WindowTarget window;
};

TEST_F(Window, FramesFollowTheWindowAndMouseEventsBecomeThePointer) {
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(window.Width(), 1000);
    EXPECT_EQ(window.Height(), 600);
    UiImage* img = AddImage("Button", {640, 384}, {200, 200}, kRed);
    struct Probe : Component {
        static const TypeInfo& StaticType() {
            static TypeInfo info = [] { TypeInfo t; t.name = "WindowProbe"; t.base = &Component::StaticType(); return t; }();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }
        int clicks = 0;
        void OnPointerClick(const PointerEvent&) override { ++clicks; }
    };
    auto* probe = img->GetObject().AddComponent<Probe>();
    // 1000 x 600 is 5:3, so the canvas fills it: the centre is the button.
    Push(SDL_MOUSEBUTTONDOWN, 500, 300);
    ASSERT_TRUE(window.PumpEvents(world));
    world.Step(1 / 60.f);
    Push(SDL_MOUSEBUTTONUP, 500, 300);
    window.PumpEvents(world);
    world.Step(1 / 60.f);
    EXPECT_EQ(probe->clicks, 1);
    renderer.Render(world, window);
    Bitmap shown;
    ASSERT_TRUE(window.ReadFrame(shown));
    EXPECT_EQ(UnpackPremultiplied(shown.At(500, 300)), (Color32{255, 0, 0, 255}));
    window.Present();
    EXPECT_EQ(RenderSystem::Of(world).ScreenWidth(), 1000);
}

TEST_F(Window, ClosingTheWindowAsksTheWorldToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window.PumpEvents(world));
    EXPECT_TRUE(world.QuitRequested());
}

// Focus events of either kind (a desktop window's, a phone app's) come out
// as changes only: repeats and a loss undone within the same pump say nothing.
TEST_F(Window, FocusChangesAreReportedOnceEach) {
    window.PumpEvents(world);
    EXPECT_FALSE(window.TakeFocusChange().has_value());
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_APP_WILLENTERBACKGROUND);
    window.PumpEvents(world);
    EXPECT_EQ(window.TakeFocusChange(), std::optional<bool>(false));
    EXPECT_FALSE(window.TakeFocusChange().has_value());
    push(SDL_APP_DIDENTERFOREGROUND);
    window.PumpEvents(world);
    EXPECT_EQ(window.TakeFocusChange(), std::optional<bool>(true));
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    window.PumpEvents(world);
    EXPECT_FALSE(window.TakeFocusChange().has_value());
}

// A minimised window draws nothing: the loop sleeps on its events until
// it is back, or closed while away.
TEST_F(Window, AMinimisedWindowWaitsUntilItIsBackOrClosed) {
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(window.PumpEvents(world));
    EXPECT_TRUE(window.Hidden());
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(window.WaitWhileHidden(world));
    EXPECT_FALSE(window.Hidden());
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    window.PumpEvents(world);
    window.PumpEvents(world); // SDL hands out events pushed after a wait on the next poll
    ASSERT_TRUE(window.Hidden());
    push(SDL_QUIT);
    EXPECT_FALSE(window.WaitWhileHidden(world));
    EXPECT_TRUE(world.QuitRequested());
}

TEST(WindowWithoutDisplay, OpeningFailsWithOneLine) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    WindowTarget window;
    std::string error;
    EXPECT_FALSE(window.Open(error));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
    unsetenv("SDL_VIDEODRIVER");
}

} // namespace
