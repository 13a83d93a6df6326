#pragma once
// A frame kept on the GPU: in a framebuffer object of its own (what a target
// draws into, reads back and, in the window, copies to the screen), or in a
// framebuffer that keeps its pixels from frame to frame (a window's back
// buffer that is never swapped). Each list is drawn only where it can differ
// from the one before (see FrameDamage); the rest of the frame stays as it
// was. Main thread, with the context current.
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

private:
    bool Fit(const GlApi& gl, int width, int height);

    GLuint framebuffer = 0, colour = 0; // its own
    GLuint target = 0;                  // drawn into last
    int width = 0, height = 0;
    FrameDamage damage;
    std::vector<IntRect> changed;
};

} // namespace engine
