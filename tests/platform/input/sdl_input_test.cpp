// SDL window events reach the input system as pointer and key events.
#include <SDL.h>

#include "platform/input/sdl_input.h"
#include "tests/platform/input/input_probe.h"

namespace inputtest {
namespace {

// The event starts zeroed and only the fields set here carry data, so a test that relies on
// another field has to fill it in itself.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInput : public InputTest {};

// The return value tells whether the event was used: the right button gives false. The last
// argument scales window coordinates to drawing pixels, so (300, 200) times 2 becomes (600, 400).
// The later events pass no scale and keep (310, 200).
TEST_F(SdlInput, LeftButtonIsThePointerInDrawingPixels) {
    EXPECT_FALSE(engine::FeedSdlEvent(input, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10)));
    EXPECT_TRUE(engine::FeedSdlEvent(input, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 200), {2, 2}));
    Frame();
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_EQ(input.PointerScreen(), (engine::Vec2{600, 400}));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 310;
    move.motion.y = 200;
    engine::FeedSdlEvent(input, move);
    engine::FeedSdlEvent(input, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 310, 200));
    Frame();
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.PointerScreen(), (engine::Vec2{310, 200}));
}

TEST_F(SdlInput, KeysByNameWithRepeatsDroppedAndBackAsEscape) {
    engine::FeedSdlEvent(input, Key(SDL_KEYDOWN, SDLK_r));
    engine::FeedSdlEvent(input, Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Frame();
    EXPECT_TRUE(input.KeyDown("R"));
    EXPECT_TRUE(input.BackPressed());

    engine::FeedSdlEvent(input, Key(SDL_KEYUP, SDLK_r));
    // R was released just before, so it is no longer held and only the repeat flag keeps this from
    // being a new press.
    engine::FeedSdlEvent(input, Key(SDL_KEYDOWN, SDLK_r, true)); // auto-repeat after release: not a press
    // The back key went down as Escape earlier and had no up, so this second down finds the key
    // already held.
    engine::FeedSdlEvent(input, Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(input.KeyUp("R"));
    EXPECT_FALSE(input.KeyDown("R"));
    EXPECT_FALSE(input.BackPressed()); // Escape was still held from the back key
}

// Once the window has lost focus, the matching button and key ups may go elsewhere. The focus
// event therefore has to let go of both the pointer and Space by itself.
TEST_F(SdlInput, LosingFocusReleasesEverything) {
    engine::FeedSdlEvent(input, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    engine::FeedSdlEvent(input, Key(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(engine::FeedSdlEvent(input, focus));
    Frame();
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_FALSE(input.KeyHeld("Space"));
}

} // namespace
} // namespace inputtest
