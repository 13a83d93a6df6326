/*
 * Translates one SDL event at a time into calls on the InputSystem and tells the caller whether it
 * was input. Mouse positions are scaled on the way, and the calls only queue events, so no handler
 * runs from here.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include "platform/input/input_system.h"

namespace engine {

namespace {
const char* KeyName(const SDL_KeyboardEvent& k) {
    // Either the key code or the scan code is enough to recognise the back key.
    if (k.keysym.sym == SDLK_AC_BACK || k.keysym.scancode == SDL_SCANCODE_AC_BACK) return "Escape";
    return SDL_GetKeyName(k.keysym.sym);
}
} // namespace

bool FeedSdlEvent(InputSystem& input, const SDL_Event& e, Vec2 scale) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        input.InjectPointerDown({e.button.x * scale.x, e.button.y * scale.y});
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        input.InjectPointerUp({e.button.x * scale.x, e.button.y * scale.y});
        return true;
    case SDL_MOUSEMOTION:
        input.InjectPointerMove({e.motion.x * scale.x, e.motion.y * scale.y});
        return true;
    case SDL_KEYDOWN:
        // A repeat is still reported as input, although nothing is queued for it.
        if (e.key.repeat) return true; // held keys repeat; only the first counts
        input.InjectKeyDown(KeyName(e.key));
        return true;
    case SDL_KEYUP:
        input.InjectKeyUp(KeyName(e.key));
        return true;
    case SDL_WINDOWEVENT:
        // Other window events, such as a resize, return false and are left to the caller.
        if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
        input.InjectReleaseAll();
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
        input.InjectReleaseAll();
        return true;
    default:
        return false;
    }
}

} // namespace engine
