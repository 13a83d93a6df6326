#pragma once
// Shows parts of a window's back buffer without swapping buffers (GLX's
// MESA_copy_sub_buffer), so a frame that changed in a few rectangles costs
// only those. Used where showing is not tied to the display's refresh
// anyway (no vsync: a virtual X server, a software renderer); the back
// buffer then always holds the whole frame. Found through SDL's GL
// function lookup; absent under EGL and on other systems.
#include <vector>

#include "platform/render/bitmap.h"

namespace engine {

class GlSubCopy {
public:
    // Looks for the extension on the context current now; false when absent.
    bool Find();
    bool Found() const { return copy != nullptr; }
    // Shows the rectangles (rows from the top of a frame height pixels high).
    void Show(const std::vector<IntRect>& rects, int height) const;

private:
    void* display = nullptr;
    unsigned long drawable = 0;
    void (*copy)(void*, unsigned long, int, int, int, int) = nullptr;
};

} // namespace engine
