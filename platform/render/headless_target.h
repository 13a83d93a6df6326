#pragma once
// A frame in memory, 1280 x 768 unless told: what tests probe and the
// headless runner saves as PNG screenshots.
#include <string>

#include "platform/render/color32.h"
#include "platform/render/render_target.h"

namespace engine {

class HeadlessTarget : public RenderTarget {
public:
    explicit HeadlessTarget(int width = 1280, int height = 768);

    Bitmap& Frame() override { return frame; }
    const Bitmap& Frame() const { return frame; }
    void Resize(int width, int height);

    // The colour at a pixel from the top-left corner; clear outside the frame.
    Color32 PixelAt(int x, int y) const;
    // Writes the frame as PNG; false, with an error logged, when it cannot.
    bool SaveScreenshot(const std::string& path) const;

private:
    Bitmap frame;
};

} // namespace engine
