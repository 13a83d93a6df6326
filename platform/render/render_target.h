#pragma once
// Where frames go: a window or memory. The frame is sized to the target.
#include "platform/render/bitmap.h"

namespace engine {

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual Bitmap& Frame() = 0;
    // Shows the frame drawn last (a window); memory targets keep it as it is.
    virtual void Present() {}
    int Width() { return Frame().Width(); }
    int Height() { return Frame().Height(); }
};

} // namespace engine
