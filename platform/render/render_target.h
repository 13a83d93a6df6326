#pragma once
// Where frames go: a window or memory. The renderer builds a frame's
// DrawList at the target's size and hands it over; the target draws it on
// the GPU, or with the CPU rasteriser where no GL context can be made.
#include "platform/render/bitmap.h"
#include "platform/render/draw_list.h"

namespace engine {

enum class RenderBackend { Gpu, Cpu };

// The GPU unless MIREL_RENDERER=cpu asks for the CPU rasteriser (for a
// driver that draws wrongly, and to test both paths).
RenderBackend PreferredBackend();

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    // The drawing surface in pixels; 0 x 0 while there is none (a minimised window).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws a frame: the list's fills, then its quads in order.
    virtual void Draw(const DrawList& list) = 0;
    // Shows the frame drawn last (a window); memory targets keep it as it is.
    virtual void Present() {}
    // Copies the frame drawn last (before Present) into out, rows from the
    // top; false when there is none to read.
    virtual bool ReadFrame(Bitmap& out) = 0;
};

} // namespace engine
