#pragma once
// The game's window: an SDL window titled "Mirel", resizable. Frames are
// drawn on the GPU through an OpenGL ES 3 context that SDL makes for the
// window, at the window's own pixel size, only where they changed (as
// headless frames are, see GlFrame), and a frame that changed nothing is not
// shown again. With vsync the frame is kept in a framebuffer of its own,
// copied to the back buffer and swapped in step with the display; without
// it (a virtual X server), where GLX can show parts of the back buffer, the
// frame is drawn in the back buffer itself and only the changed rectangles
// are shown. Where no context can be made it draws with the CPU rasteriser
// (one log line) into a frame of at most maxFrameHeight pixels high that SDL
// shows scaled. PumpEvents feeds mouse, touch (the first finger, as the one
// pointer) and keys to the world's input system.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_frame.h"
#include "platform/render/gl_sub_copy.h"
#include "platform/render/render_target.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class World;
class InputSystem;
class GlBackend;
class Rasterizer;

class WindowTarget : public RenderTarget {
public:
    struct Options {
        int width = 1280, height = 768;
        std::string title = "Mirel";
        bool vsync = true;
        bool resizable = true;
        int maxFrameHeight = 1152; // drawing on the CPU only
        bool showChangedOnly = true; // without vsync, where GLX can: see above
        RenderBackend backend = PreferredBackend();
    };

    WindowTarget();
    ~WindowTarget() override;
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    // Opens the window; false with a one-line reason when there is no
    // display (the caller suggests running headless).
    bool Open(const Options& options, std::string& error);
    bool Open(std::string& error) { return Open(Options(), error); }
    bool IsOpen() const { return window != nullptr; }
    void Close();

    // Handles the window's pending events. Returns false once the window has
    // been closed (the world is asked to quit too).
    bool PumpEvents(World& world);
    // Minimised or hidden: nothing to draw until it is back.
    bool Hidden() const { return hidden; }
    // Sleeps on the window's events while it is hidden or has no size;
    // returns false once it has been closed.
    bool WaitWhileHidden(World& world);
    // Whether the app went to the background (false) or came back (true)
    // since the last call: window focus on a desktop, the app's state on a
    // phone. Only real changes are reported, however many events told of them.
    std::optional<bool> TakeFocusChange();

    int Width() const override { return width; }
    int Height() const override { return height; }
    void Draw(const DrawList& list) override;
    void Present() override;
    bool ReadFrame(Bitmap& out) override;

    bool DrawsOnGpu() const { return onGpu; }
    // The driver agreed to show frames in step with the display.
    bool VsyncGranted() const { return vsyncGranted; }
    // The display's refresh rate, or 0 when it does not say.
    int RefreshRate() const;

private:
    bool OpenGl(std::string& error);
    bool OpenCpu(std::string& error);
    bool MakeContext(std::string& error);
    void DropContext();
    void FitFrame();
    void Handle(const SDL_Event& e, InputSystem& input);
    Vec2 PointerScale() const;

    Options options;
    SDL_Window* window = nullptr;
    // The GPU path.
    bool onGpu = false;
    void* glContext = nullptr;
    GlApi api;
    std::unique_ptr<GlBackend> gpu;
    GlFrame canvas;
    GlSubCopy subCopy;
    bool inBackBuffer = false; // drawn in the back buffer, shown by the rectangle
    bool saidNoFramebuffer = false;
    bool showAgain = false;    // the window lost what it showed (uncovered, resized, a new context)
    // A resized window's back buffer takes its new size only at a swap: the
    // rectangle copy would reach past the old one (an X error that ends the
    // process), so the first frame after a resize is shown by a swap.
    bool swapOnce = false;
    unsigned retryAt = 0;   // SDL ticks: when to try again for a lost context
    bool vsyncGranted = false;
    // The CPU path.
    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    Bitmap frame;
    std::unique_ptr<Rasterizer> cpu;

    int width = 0, height = 0;
    bool closed = false;
    bool ownsVideo = false;
    bool hidden = false;
    bool focused = true, reportedFocused = true;
};

} // namespace engine
