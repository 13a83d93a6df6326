#pragma once
// A frame kept on the GPU: in a framebuffer object of its own (what a target
// draws into, reads back and, in the window, copies to the screen), or in a
// framebuffer that keeps its pixels from frame to frame (a window's back
// buffer that is never swapped). Each list is drawn only where it can differ
// from the one before (see FrameDamage); the rest of the frame stays as it
// was. What lies under every change (a sky, hills and a house under a
// pulsing button) is kept as a picture of its own, made when the same
// commands have begun two frames running: a changed area is then that
// picture copied in and only the commands above it drawn. Main thread, with
// the context current.
#include <cstdint>
#include <vector>

#include "platform/render/frame_damage.h"
#include "platform/render/gl_backend.h"

namespace engine {

class GlFrame {
public:
    // Draws list at width x height; false when no framebuffer of that size
    // can be made.
    bool Draw(const GlApi& gl, GlBackend& backend, const DrawList& list, int width, int height);
    // The same into a framebuffer that is not its own (0: the window's).
    void DrawInto(GLuint framebuffer, GlBackend& backend, const DrawList& list, int width, int height);
    // Where the last Draw changed pixels (none: the frame is as it was).
    const std::vector<IntRect>& Changed() const { return changed; }
    // The frame into out, rows from the top.
    void Read(const GlApi& gl, Bitmap& out) const;
    // Draws everything again next time (what the framebuffer held is gone).
    void Forget() { damage.Reset(); }
    GLuint Framebuffer() const { return framebuffer; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Deletes the framebuffer (the context must be current).
    void Release(const GlApi& gl);
    // The context went with it: forget the names.
    void Abandon();

    // Frames to wait after making the picture of what lies under the
    // changes before making another, so that a list whose lowest change
    // moves about does not draw the whole frame over and over.
    static constexpr int kUnderWait = 30;

private:
    bool Fit(const GlApi& gl, int width, int height);
    void Paint(const GlApi& gl, GlBackend& backend, const DrawList& list, GLuint into, int width, int height);
    bool PaintUnder(const GlApi& gl, GlBackend& backend, const DrawList& list, int commands, int width, int height);
    void ReleaseUnder(const GlApi& gl);

    GLuint framebuffer = 0, colour = 0; // its own
    GLuint target = 0;                  // drawn into last
    int width = 0, height = 0;
    FrameDamage damage;
    std::vector<IntRect> changed;
    // The picture of the fills and the first underCommands commands of a list.
    GLuint under = 0, underColour = 0;
    int underWidth = 0, underHeight = 0, underCommands = 0;
    std::vector<std::uint64_t> underKeys;
    bool underKept = false;
    int framesSinceUnder = kUnderWait;
};

} // namespace engine
