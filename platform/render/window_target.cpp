#include "platform/render/window_target.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_input.h"
#include "platform/render/render_system.h"

namespace engine {

WindowTarget::~WindowTarget() { Close(); }

bool WindowTarget::Open(const Options& o, std::string& error) {
    Close();
    options = o;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display for a window (") + SDL_GetError() + ")";
        return false;
    }
    ownsVideo = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"); // smooth when the frame is scaled up
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(o.width, 64),
                              std::max(o.height, 64), flags);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdlRenderer = SDL_CreateRenderer(window, -1, rflags);
    if (!sdlRenderer) {
        Log(std::string("no accelerated renderer (") + SDL_GetError() + "); using the software one");
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    FitFrame();
    return true;
}

void WindowTarget::Close() {
    if (texture) SDL_DestroyTexture(texture);
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    sdlRenderer = nullptr;
    window = nullptr;
    textureWidth = textureHeight = 0;
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo = false;
}

// The frame follows the window's drawing surface, scaled down past maxFrameHeight.
void WindowTarget::FitFrame() {
    if (!sdlRenderer) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer, &w, &h) != 0 || w <= 0 || h <= 0) return; // minimised
    if (options.maxFrameHeight > 0 && h > options.maxFrameHeight) {
        w = std::max(1, int(std::lround(double(w) * options.maxFrameHeight / h)));
        h = options.maxFrameHeight;
    }
    if (w != frame.Width() || h != frame.Height()) frame = Bitmap(w, h, 0xFF000000);
}

bool WindowTarget::PumpEvents(World& world) {
    if (!window) return false;
    FitFrame();
    InputSystem& input = InputSystem::Of(world);
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window, &windowW, &windowH);
    // Pointer positions come in window coordinates; the view is in frame pixels.
    Vec2 scale{float(frame.Width()) / float(std::max(windowW, 1)), float(frame.Height()) / float(std::max(windowH, 1))};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            closed = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            FitFrame();
            SDL_GetWindowSize(window, &windowW, &windowH);
            scale = {float(frame.Width()) / float(std::max(windowW, 1)), float(frame.Height()) / float(std::max(windowH, 1))};
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused = false;
        if (e.type == SDL_APP_DIDENTERFOREGROUND) focused = true;
        if (e.type == SDL_APP_WILLENTERBACKGROUND) focused = false;
        FeedSdlEvent(input, e, scale);
    }
    RenderSystem::Of(world).SetScreenSize(frame.Width(), frame.Height());
    if (closed) world.Quit();
    return !closed;
}

std::optional<bool> WindowTarget::TakeFocusChange() {
    if (focused == reportedFocused) return std::nullopt;
    reportedFocused = focused;
    return focused;
}

void WindowTarget::Present() {
    if (!sdlRenderer || frame.Empty()) return;
    if (!texture || textureWidth != frame.Width() || textureHeight != frame.Height()) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.Width(),
                                    frame.Height());
        if (!texture) {
            LogError(std::string("cannot show the frame: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        textureWidth = frame.Width();
        textureHeight = frame.Height();
    }
    SDL_UpdateTexture(texture, nullptr, frame.Pixels().data(), frame.Width() * 4);
    SDL_RenderClear(sdlRenderer);
    SDL_RenderCopy(sdlRenderer, texture, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer);
}

} // namespace engine
