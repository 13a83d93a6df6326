#pragma once
// Window events from SDL into the InputSystem. The left mouse button is the
// pointer; on touch screens SDL reports the first finger as that mouse, so one
// finger drives it (multi-touch off). Keys go by SDL's key names; the Android
// back key arrives as "Escape". Losing focus or going to the background
// releases the pointer and every key.
#include "platform/core/math.h"

union SDL_Event;

namespace engine {

class InputSystem;

// pixelScale: drawing-surface pixels per window coordinate (2 on a high-DPI
// screen), so pointer positions are in the pixels the viewport is given in.
// Returns whether the event was input.
bool FeedSdlEvent(InputSystem& input, const SDL_Event& event, Vec2 pixelScale = {1, 1});

} // namespace engine
