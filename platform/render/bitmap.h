#pragma once
// A drawable image in memory: premultiplied RGBA8 pixels (see color32.h),
// rows from the top. Frames, cached glyphs, shapes, text and images are all
// bitmaps; the rasteriser reads and writes nothing else.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/color32.h"

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, std::uint32_t fill = 0);
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&&) noexcept = default;
    Bitmap& operator=(Bitmap&&) noexcept = default;

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
    const std::uint32_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
    std::uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    std::uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    std::vector<std::uint32_t>& Pixels() { return pixels; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels; }
    void Fill(std::uint32_t premultiplied);
    size_t ByteSize() const;

    // Level k is this bitmap halved k times (box filtered), for drawing it
    // much smaller than it is without shimmer. Built on first use; call from
    // one thread only (the renderer builds them before rasterising).
    const Bitmap& Level(int k) const;
    int LevelCount() const; // levels down to 1x1, this one included
    // Forgets the built levels after the pixels changed.
    void DropLevels() { levels.clear(); }

private:
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    mutable std::vector<std::unique_ptr<Bitmap>> levels; // levels[0] is level 1
};

} // namespace engine
