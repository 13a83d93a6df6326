// Pointer and key state as game code polls it, frame by frame.
#include "tests/platform/input/input_probe.h"

namespace inputtest {
namespace {

using engine::PointerPhase;
using engine::Vec2;

class Polling : public InputTest {};

// The rows are one continuous run, each starting from the state the row before it left, so
// inserting or moving a row changes what later ones should see. Held is the state after the
// frame's events, while pressed and released tell what happened within it. For the tap both are
// true, held is false and the phase is Ended.
TEST_F(Polling, PointerStateFrameByFrame) {
    const struct {
        std::function<void(engine::InputSystem&)> inject;
        bool held, pressed, released;
        PointerPhase phase;
    } frames[] = {
        {[](auto&) {}, false, false, false, PointerPhase::None},
        {[](auto& in) { in.InjectPointerDown({100, 100}); }, true, true, false, PointerPhase::Began},
        {[](auto&) {}, true, false, false, PointerPhase::Stationary},
        {[](auto& in) { in.InjectPointerMove({120, 100}); }, true, false, false, PointerPhase::Moved},
        {[](auto& in) { in.InjectPointerUp({120, 100}); }, false, false, true, PointerPhase::Ended},
        {[](auto&) {}, false, false, false, PointerPhase::None},
        // a tap within one frame
        {[](auto& in) { in.InjectPointerDown({5, 5}); in.InjectPointerUp({5, 5}); }, false, true, true, PointerPhase::Ended},
        // an up with nothing held changes nothing
        {[](auto& in) { in.InjectPointerUp({7, 7}); }, false, false, false, PointerPhase::None},
        // a press cancelled (the window lost focus) is up, but was not lifted
        {[](auto& in) { in.InjectPointerDown({9, 9}); }, true, true, false, PointerPhase::Began},
        {[](auto& in) { in.InjectReleaseAll(); }, false, false, true, PointerPhase::Cancelled},
        {[](auto&) {}, false, false, false, PointerPhase::None},
    };
    int n = 0;
    for (auto& f : frames) {
        f.inject(input);
        Frame();
        EXPECT_EQ(input.PointerHeld(), f.held) << "frame " << n;
        EXPECT_EQ(input.PointerPressedThisFrame(), f.pressed) << "frame " << n;
        EXPECT_EQ(input.PointerReleasedThisFrame(), f.released) << "frame " << n;
        EXPECT_EQ(input.GetPointerPhase(), f.phase) << "frame " << n;
        // Cancelled has no column of its own, as it must agree with the phase. The released flag
        // is set for a cancel too, so only this flag or the phase tells it from a lifted pointer.
        EXPECT_EQ(input.PointerCancelledThisFrame(), f.phase == PointerPhase::Cancelled) << "frame " << n;
        ++n;
    }
}

TEST_F(Polling, PointerWorldFollowsTheCamera) {
    input.InjectPointerMove({640, 0});
    Frame();
    EXPECT_EQ(input.PointerScreen(), (Vec2{640, 0}));
    EXPECT_NEAR(input.PointerWorld().y, 5, 1e-4);
    EXPECT_EQ(input.PointerWorld().z, 0);

    engine::CameraView panned;
    panned.position = {0, -10};
    input.SetCameraView(panned);
    // No frame runs between setting the view and this read, so the world point comes from the
    // current view and not from one stored at the last step: 5 - 10 = -5.
    EXPECT_NEAR(input.PointerWorld().y, -5, 1e-4); // same pixel, camera moved
}

TEST_F(Polling, AnInvalidViewIsRefusedWithOneWarning) {
    engine::CameraView good;
    good.position = {3, 0};
    input.SetCameraView(good);
    engine::LogCapture capture;
    // The same refusal three times logs once, so a caller that repeats it every frame does not
    // flood the log. The view set before stays in use.
    for (int i = 0; i < 3; ++i) input.SetCameraView(engine::CameraView::Letterboxed(0, 0));
    EXPECT_EQ(capture.CountAt(engine::LogLevel::Warning), 1);
    EXPECT_EQ(input.View().position, (Vec2{3, 0}));
    EXPECT_TRUE(input.View().IsValid());
}

// KeyDown and KeyUp hold for the one frame in which the change was handled; KeyHeld lasts from
// press to release.
TEST_F(Polling, KeysDownHeldAndUp) {
    input.InjectKeyDown("R");
    Frame();
    EXPECT_TRUE(input.KeyDown("R"));
    EXPECT_TRUE(input.KeyDown("r")); // case does not matter
    EXPECT_TRUE(input.KeyHeld("R"));
    EXPECT_FALSE(input.KeyDown("I"));

    input.InjectKeyDown("R"); // a repeat while held is not a new press
    Frame();
    EXPECT_FALSE(input.KeyDown("R"));
    EXPECT_TRUE(input.KeyHeld("R"));

    input.InjectKeyUp("R");
    Frame();
    EXPECT_TRUE(input.KeyUp("R"));
    EXPECT_FALSE(input.KeyHeld("R"));
    Frame();
    EXPECT_FALSE(input.KeyUp("R"));

    input.InjectKeyDown("T");
    input.InjectKeyUp("T"); // down and up in one frame: the press still counts
    Frame();
    EXPECT_TRUE(input.KeyDown("T"));
    EXPECT_FALSE(input.KeyHeld("T"));
}

// Case and surrounding spaces are dropped and each alias becomes the same key. The up must go
// through the same mapping: if one alias stayed held, the next down would be a repeat and
// BackPressed would be false.
TEST_F(Polling, EscapeIsTheBackKeyUnderItsOtherNames) {
    for (const char* name : {"Escape", "escape", "Esc", "Back", "AC Back", " Escape "}) {
        input.InjectKeyDown(name);
        Frame();
        EXPECT_TRUE(input.BackPressed()) << name;
        input.InjectKeyUp(name);
        Frame();
        EXPECT_FALSE(input.KeyHeld("Escape")) << name;
    }
}

// The down and the up each log a warning, hence two, and neither leaves a key pressed.
TEST_F(Polling, ABlankKeyNameIsIgnoredWithAWarning) {
    engine::LogCapture capture;
    input.InjectKeyDown("  ");
    input.InjectKeyUp("");
    Frame();
    EXPECT_EQ(capture.CountAt(engine::LogLevel::Warning), 2);
    EXPECT_FALSE(input.KeyDown(""));
}

TEST_F(Polling, ReleaseAllLetsGoOfThePointerAndEveryKey) {
    auto* item = Box("Item", {0, 0});
    input.InjectKeyDown("Space");
    input.InjectPointerDownAt({0, 0});
    Frame();
    // This down is still waiting for a frame when the release comes. It must not survive it, or
    // Left would stay held with no key up to end it.
    input.InjectKeyDown("Left"); // went down since the last frame
    input.InjectReleaseAll();
    Frame();
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_FALSE(input.KeyHeld("Space"));
    EXPECT_FALSE(input.KeyHeld("Left"));
    EXPECT_TRUE(input.KeyUp("Space"));
    // Up but no click, although the pointer never left Item: letting go of everything counts as a
    // cancel.
    EXPECT_EQ(P(item).log, (Log{"down", "up"}));
}

} // namespace
} // namespace inputtest
