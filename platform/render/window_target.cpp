/*
 * Opens an SDL window and shows frames in it, drawn through OpenGL ES or, failing that, by the CPU
 * rasteriser. Open picks the path, and onGpu records it for the calls that follow. In a frame,
 * PumpEvents refits width and height and passes input on, Draw renders the list, and Present puts
 * the result on screen; at zero size Draw and Present return at once. Window events and a new
 * context set showAgain, which makes Present on the GPU show a frame even when nothing changed.
 * DropContext and Close undo what was made and cope with a half-finished start.
 */
#include "platform/render/window_target.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_input.h"
#include "platform/render/gl_backend.h"
#include "platform/render/rasterizer.h"
#include "platform/render/render_system.h"

namespace engine {

namespace {
// Mesa's software GL (llvmpipe) starts a drawing thread per core and wakes
// them all for every flush; the window's frames redraw only what changed,
// small areas that cost the waking more than the drawing. One drawing
// thread used the least CPU on home in a window (bench/run: about 35 % of a
// core against 47 % with one per core, and more with two or four) and still
// draws a whole 1280 x 768 frame within a display refresh.
constexpr const char* kSoftwareGlThreads = "1";
constexpr const char* kSoftwareGlThreadsVariable = "LP_NUM_THREADS";

// Sets the thread count unless the user has; true when it was set here.
// Only llvmpipe reads the variable, and only when its screen is made, so
// this comes before the window and its context.
bool SetSoftwareGlThreads() {
    // A value the user set, even an empty one, is kept, and false tells OpenGl not to unset it
    // later.
    if (std::getenv(kSoftwareGlThreadsVariable)) return false;
    return setenv(kSoftwareGlThreadsVariable, kSoftwareGlThreads, 0) == 0;
}
} // namespace

WindowTarget::WindowTarget() = default;

WindowTarget::~WindowTarget() { Close(); }

bool WindowTarget::Open(const Options& o, std::string& error) {
    Close();
    options = o;
    // On failure ownsVideo stays false, so a later Close does not quit a subsystem that this
    // object never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display for a window (") + SDL_GetError() + ")";
        return false;
    }
    ownsVideo = true;
    if (o.backend == RenderBackend::Gpu) {
        std::string why;
        if (OpenGl(why)) return true;
        LogWarning("no GL context for the window (" + why + "); drawing on the CPU");
        // OpenGl may fail after its window was made. That window was created for GL, so it goes
        // and OpenCpu makes its own; OpenGl has already dropped the context that belonged to it.
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!OpenCpu(error)) {
        Close();
        return false;
    }
    return true;
}

// Serves both the first opening and the replacement of a lost context in Draw. A failure can leave
// glContext or gpu set, so the caller must follow it with DropContext.
bool WindowTarget::MakeContext(std::string& error) {
    auto ask = [](bool robust) {
        // Attributes persist between calls, so without this reset the second, plainer request
        // would still carry the reset notification from the first.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        // Told when the context is lost (a driver reset), where the driver can tell.
        if (robust) SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    };
    ask(true);
    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        ask(false);
        glContext = SDL_GL_CreateContext(window);
    }
    if (!glContext) {
        error = std::string("SDL cannot make an OpenGL ES 3 context: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(window, glContext) != 0) {
        error = std::string("the context cannot be made current: ") + SDL_GetError();
        return false;
    }
    // The functions are looked up after the context is made current, because on some platforms the
    // addresses depend on the current context.
    if (!api.Load([](const char* name) { return SDL_GL_GetProcAddress(name); }, error)) return false;
    gpu = std::make_unique<GlBackend>(api);
    if (!gpu->Init(error)) return false;
    // A new context has shown nothing yet, so the next Present must not skip its frame for want of
    // changes.
    showAgain = true;
    vsyncGranted = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // Drawing in the back buffer needs all three: the option, no vsync in effect and a working
    // partial copy. Vsync that was asked for but refused counts as none, so this mode can be
    // chosen then too.
    inBackBuffer = options.showChangedOnly && !vsyncGranted && subCopy.Find();
    return true;
}

void WindowTarget::DropContext() {
    // While the context can still be made current, the GL objects are released properly. Otherwise
    // they are abandoned, since GL calls need a current context. Resetting gpu here makes the
    // Abandon call below apply to the second case alone.
    if (gpu && glContext && SDL_GL_MakeCurrent(window, glContext) == 0) {
        canvas.Release(api);
        gpu.reset();
    }
    if (gpu) gpu->Abandon(); // no current context: the objects are gone with it
    gpu.reset();
    canvas.Abandon();
    if (glContext) SDL_GL_DeleteContext(glContext);
    glContext = nullptr;
}

bool WindowTarget::OpenGl(std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    bool setThreads = SetSoftwareGlThreads();
    // Sizes below 64 are raised, so a width of 10 opens a window 64 wide.
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(options.width, 64), std::max(options.height, 64), flags);
    if (!window) {
        error = std::string("SDL cannot open a GL window: ") + SDL_GetError();
        if (setThreads) unsetenv(kSoftwareGlThreadsVariable);
        return false;
    }
    bool made = MakeContext(error);
    // Another driver: the variable is not left for what this process starts.
    if (setThreads && (!made || gpu->Renderer().find("llvmpipe") == std::string::npos))
        unsetenv(kSoftwareGlThreadsVariable);
    if (!made) {
        DropContext();
        return false;
    }
    // Must come before FitFrame, which reads onGpu to choose the size to query and to decide
    // whether a CPU frame bitmap is needed.
    onGpu = true;
    Log("drawing on the GPU: " + gpu->Renderer() +
        (vsyncGranted ? ", in step with the display" : inBackBuffer ? ", showing what changed" : ""));
    FitFrame();
    return true;
}

bool WindowTarget::OpenCpu(std::string& error) {
    // SDL reads this hint when a texture is created, so it is set well before Present makes one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"); // smooth when the frame is scaled up
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(options.width, 64), std::max(options.height, 64), flags);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdlRenderer = SDL_CreateRenderer(window, -1, rflags);
    if (!sdlRenderer) {
        Log(std::string("no accelerated renderer (") + SDL_GetError() + "); using the software one");
        // The fallback is requested without vsync, whatever the options say.
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RendererInfo info;
    // Asks the renderer that was really made, as it may differ from what the flags requested.
    vsyncGranted = SDL_GetRendererInfo(sdlRenderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    onGpu = false;
    FitFrame();
    return true;
}

// Takes things down in order of dependence: GL objects and context before the window, texture
// before its renderer, and the video subsystem last. Pointers and flags are cleared on the way, so
// calling it twice, or after an Open that failed midway, does no harm.
void WindowTarget::Close() {
    DropContext();
    if (texture) SDL_DestroyTexture(texture);
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    sdlRenderer = nullptr;
    window = nullptr;
    textureWidth = textureHeight = 0;
    width = height = 0;
    onGpu = vsyncGranted = inBackBuffer = false;
    cpu.reset();
    // SDL counts subsystem starts, so this must match exactly one successful SDL_InitSubSystem;
    // ownsVideo keeps that balance.
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo = false;
}

// Follows the window's drawing surface: all of it on the GPU; on the CPU a
// frame scaled down past maxFrameHeight. 0 x 0 while minimised.
void WindowTarget::FitFrame() {
    int w = 0, h = 0;
    if (onGpu) SDL_GL_GetDrawableSize(window, &w, &h);
    else if (!sdlRenderer || SDL_GetRendererOutputSize(sdlRenderer, &w, &h) != 0) w = h = 0;
    // Zero size is the signal that Draw, Present and ReadFrame test to do nothing, and that keeps
    // WaitWhileHidden waiting.
    if (w <= 0 || h <= 0) {
        width = height = 0;
        return;
    }
    if (!onGpu && options.maxFrameHeight > 0 && h > options.maxFrameHeight) {
        // Keeps the window's proportions: 2560 x 1440 with a limit of 1152 becomes 2048 x 1152.
        // The lower bound of 1 stops a very narrow window from rounding to no width.
        w = std::max(1, int(std::lround(double(w) * options.maxFrameHeight / h)));
        h = options.maxFrameHeight;
    }
    width = w;
    height = h;
    // The bitmap is replaced when its size changes and otherwise keeps its pixels.
    if (!onGpu && (w != frame.Width() || h != frame.Height())) frame = Bitmap(w, h, 0xFF000000);
}

// Pointer positions come in window coordinates; the view is in frame pixels.
Vec2 WindowTarget::PointerScale() const {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window, &windowW, &windowH);
    // A window 1280 units wide with a 2560 pixel surface gives 2; a CPU frame reduced by
    // maxFrameHeight is covered by the same ratio. The bound of 1 prevents a division by zero.
    return {float(width) / float(std::max(windowW, 1)), float(height) / float(std::max(windowH, 1))};
}

// Quit, close, size and visibility events end here. The rest, focus changes included, go on to the
// input system with the current pointer scale.
void WindowTarget::Handle(const SDL_Event& e, InputSystem& input) {
    if (e.type == SDL_QUIT) {
        closed = true;
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed = true; return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FitFrame();
            showAgain = true;
            if (inBackBuffer) {
                canvas.Forget(); // a new back buffer
                swapOnce = true;
            }
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: hidden = true; return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        // What the window showed may be gone, so showAgain forces a full showing, and the size is
        // read again because it may have changed meanwhile.
        case SDL_WINDOWEVENT_EXPOSED: hidden = false; showAgain = true; FitFrame(); return;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        default: break;
        }
    }
    if (e.type == SDL_APP_DIDENTERFOREGROUND) focused = true;
    if (e.type == SDL_APP_WILLENTERBACKGROUND) focused = false;
    FeedSdlEvent(input, e, PointerScale());
}

bool WindowTarget::PumpEvents(World& world) {
    if (!window) return false;
    // Refits before the events are read, so pointer positions are scaled by the present size.
    FitFrame();
    InputSystem& input = InputSystem::Of(world);
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input);
    // Comes after the events, so a resize among them reaches the render system at once. At zero
    // size the last good size stays in place.
    if (width > 0 && height > 0) RenderSystem::Of(world).SetScreenSize(width, height);
    if (closed) world.Quit();
    return !closed;
}

bool WindowTarget::WaitWhileHidden(World& world) {
    if (!window) return false;
    InputSystem& input = InputSystem::Of(world);
    FitFrame();
    while ((hidden || width <= 0 || height <= 0) && !closed) {
        SDL_Event e;
        // The wait is cut off after 1000 ms so that the window flags below are looked at even when
        // no event arrives.
        if (SDL_WaitEventTimeout(&e, 1000)) Handle(e, input);
        // Some systems show a window again without telling.
        if (!(SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) hidden = false;
        FitFrame();
    }
    if (closed) world.Quit();
    return !closed;
}

std::optional<bool> WindowTarget::TakeFocusChange() {
    // Compares with the last reported state, not with each event: focus lost and regained between
    // two calls leaves both true and reports nothing.
    if (focused == reportedFocused) return std::nullopt;
    reportedFocused = focused;
    return focused;
}

int WindowTarget::RefreshRate() const {
    SDL_DisplayMode mode;
    if (!window || SDL_GetWindowDisplayMode(window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void WindowTarget::Draw(const DrawList& list) {
    if (!window || width <= 0 || height <= 0) return;
    if (!onGpu) {
        // Made on the first CPU draw, so a window drawn on the GPU has no rasteriser.
        if (!cpu) cpu = std::make_unique<Rasterizer>();
        cpu->Draw(list, frame);
        return;
    }
    bool current = glContext && SDL_GL_MakeCurrent(window, glContext) == 0;
    // Two signs of loss: the context cannot be made current, or the backend reports it lost. The
    // backend is asked in the first case's absence, as its query needs a current context.
    if (!current || (gpu && gpu->ContextLost())) {
        LogWarning("the window's GL context was lost; making a new one");
        DropContext();
        retryAt = 0;
    }
    if (!gpu) {
        if (SDL_GetTicks() < retryAt) return; // the window keeps the last frame shown
        std::string why;
        if (!MakeContext(why)) {
            LogWarning("no GL context for the window yet (" + why + "); trying again in a second");
            DropContext();
            retryAt = SDL_GetTicks() + 1000;
            return;
        }
    }
    if (inBackBuffer) {
        // Framebuffer 0 is the window's own back buffer, so Present has nothing to copy and shows
        // rectangles of it directly.
        canvas.DrawInto(0, *gpu, list, width, height);
        return;
    }
    if (!canvas.Draw(api, *gpu, list, width, height)) {
        // The fallback can run on many frames, so its warning is logged once.
        if (!saidNoFramebuffer)
            LogWarning("no GL framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                       " for the window's frame; drawing it straight into the window");
        saidNoFramebuffer = true;
        gpu->Draw(list, 0, width, height);
        // This drawing bypassed canvas, whose list of changes says nothing about it; without the
        // flag Present could skip the swap.
        showAgain = true;
    }
}

// Gives the frame at its drawn size, which on the CPU may be smaller than the window. On the GPU
// it needs a live context and reads from canvas.
bool WindowTarget::ReadFrame(Bitmap& out) {
    if (!window || width <= 0 || height <= 0) return false;
    if (!onGpu) {
        out = frame;
        return true;
    }
    if (!gpu || SDL_GL_MakeCurrent(window, glContext) != 0) return false;
    canvas.Read(api, out);
    return true;
}

void WindowTarget::Present() {
    if (!window || width <= 0 || height <= 0) return;
    if (onGpu && inBackBuffer) {
        if (!gpu) return;
        // Takes precedence over the rectangle copy, which must not run until a swap has given the
        // back buffer its new size.
        if (swapOnce) {
            SDL_GL_SwapWindow(window);
            swapOnce = false;
            showAgain = false;
            canvas.Forget(); // what the back buffer holds after a swap is undefined
            return;
        }
        // After an uncover or a new context the whole window is copied; otherwise just the
        // rectangles that the last draw changed.
        subCopy.Show(showAgain ? std::vector<IntRect>{{0, 0, width, height}} : canvas.Changed(), height);
        showAgain = false;
        return;
    }
    if (onGpu) {
        if (!gpu || (canvas.Changed().empty() && !showAgain)) return; // the window still shows it
        // Skipped when canvas has no framebuffer of this size, as when Draw fell back to drawing
        // straight into the window; the swap below then shows that drawing as it is.
        if (canvas.Framebuffer() && canvas.Width() == width && canvas.Height() == height) {
            api.BindFramebuffer(GL_READ_FRAMEBUFFER, canvas.Framebuffer());
            api.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // The scissor rectangle also clips blits, so one left on by drawing would cut the copy
            // short.
            api.Disable(GL_SCISSOR_TEST);
            api.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            api.BindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        SDL_GL_SwapWindow(window);
        showAgain = false;
        return;
    }
    if (!sdlRenderer || frame.Empty()) return;
    // The texture is reused until the frame's size changes, and a null one from a failed creation
    // is tried again on the next call.
    if (!texture || textureWidth != frame.Width() || textureHeight != frame.Height()) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.Width(),
                                    frame.Height());
        if (!texture) {
            LogError(std::string("cannot show the frame: ") + SDL_GetError());
            return;
        }
        // The frame replaces what is beneath it; its alpha must not mix with the cleared
        // background.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        textureWidth = frame.Width();
        textureHeight = frame.Height();
    }
    // The pitch is in bytes, four for each RGBA pixel: a frame 1280 wide has rows of 5120.
    SDL_UpdateTexture(texture, nullptr, frame.Pixels().data(), frame.Width() * 4);
    SDL_RenderClear(sdlRenderer);
    // Null rectangles stretch the whole texture over the whole output, which is how a frame
    // reduced by maxFrameHeight fills the window.
    SDL_RenderCopy(sdlRenderer, texture, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer);
}

} // namespace engine
