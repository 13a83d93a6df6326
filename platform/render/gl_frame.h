#pragma once
// A frame kept on the GPU in a framebuffer object of its own: what a target
// draws into, reads back and (in the window) shows. Each list is drawn only
// where it can differ from the one before (see FrameDamage); the rest of the
// frame stays as it was. Main thread, with the context current.
#include <vector>

#include "platform/render/frame_damage.h"
#include "platform/render/gl_backend.h"

namespace engine {

class GlFrame {
public:
    // Draws list at width x height; false when no framebuffer of that size
    // can be made.
    bool Draw(const GlApi& gl, GlBackend& backend, const DrawList& list, int width, int height);
    // Whether the last Draw changed any pixel.
    bool Changed() const { return changed; }
    // The frame into out, rows from the top.
    void Read(const GlApi& gl, Bitmap& out) const;
    GLuint Framebuffer() const { return framebuffer; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Deletes the framebuffer (the context must be current).
    void Release(const GlApi& gl);
    // The context went with it: forget the names.
    void Abandon();

private:
    bool Fit(const GlApi& gl, int width, int height);

    GLuint framebuffer = 0, colour = 0;
    int width = 0, height = 0;
    FrameDamage damage;
    bool changed = false;
};

} // namespace engine
