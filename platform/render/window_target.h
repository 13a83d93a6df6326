#pragma once
// The game's window: an SDL window titled "Mirel", resizable, synced to the
// display (vsync). The frame is drawn at the window's pixel size (at most
// maxFrameHeight pixels high; larger windows get the frame scaled up) and
// shown with the bars the renderer drew. PumpEvents feeds mouse, touch (the
// first finger, as the one pointer) and keys to the world's input system.
#include <optional>
#include <string>

#include "platform/render/render_target.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class World;

class WindowTarget : public RenderTarget {
public:
    struct Options {
        int width = 1280, height = 768;
        std::string title = "Mirel";
        bool vsync = true;
        bool resizable = true;
        int maxFrameHeight = 1152;
    };

    WindowTarget() = default;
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
    // Whether the app went to the background (false) or came back (true)
    // since the last call: window focus on a desktop, the app's state on a
    // phone. Only real changes are reported, however many events told of them.
    std::optional<bool> TakeFocusChange();

    Bitmap& Frame() override { return frame; }
    void Present() override;

private:
    void FitFrame();

    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    Bitmap frame;
    bool closed = false;
    bool ownsVideo = false;
    bool focused = true, reportedFocused = true;
};

} // namespace engine
