#pragma once
// A drawable image in memory: premultiplied RGBA8 pixels (see color32.h),
// rows from the top. Frames, cached glyphs, shapes, text and images are all
// bitmaps; the backends read and write nothing else. A GPU backend keeps a
// texture per bitmap: the bitmap tells it who it is (Identity) and what
// changed since the texture was made (Version, ChangedSince).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/color32.h"

namespace engine {

// Pixel rectangle [x0, x1) x [y0, y1) of a frame or bitmap, rows from the top.
struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return Empty() ? 0 : x1 - x0; }
    int Height() const { return Empty() ? 0 : y1 - y0; }
    IntRect Intersect(const IntRect& o) const;
    // The smallest rectangle holding both (an empty one adds nothing).
    IntRect Union(const IntRect& o) const;
    constexpr bool operator==(const IntRect&) const = default;
};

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

    // After writing pixels through Row, At or Pixels: the levels are built
    // again and textures made from the bitmap take the rectangle up again.
    void MarkChanged(const IntRect& rect);
    void MarkAllChanged() { MarkChanged({0, 0, width, height}); }
    // How far in from the edges every pixel is fully opaque (0: all of it;
    // art drawn with soft edges has a pixel or two that are not); -1 when
    // that is not so within a few pixels. Looked at once per version.
    int OpaqueInset() const;

    // Level k is this bitmap halved k times (box filtered), for drawing it
    // much smaller than it is without shimmer. Built on first use; call from
    // one thread only (the rasteriser builds them before its bands start).
    const Bitmap& Level(int k) const;
    int LevelCount() const; // levels down to 1x1, this one included

    // ---- for texture caches
    // A token that lives exactly as long as these pixels (a move hands it to
    // the new bitmap; a copy gets its own), so a cache holding it weakly
    // knows when a texture has lost its bitmap and never takes a new bitmap
    // at an old address for the old one. Made on first call; main thread.
    std::weak_ptr<const void> Identity() const;
    // Names the state of the pixels: a new number at every change, never
    // the same for two bitmaps, so it tells one frame's art from another's.
    std::uint64_t Version() const { return version; }
    // What a texture made at version `since` must take up again: nothing
    // when it is current, the rectangles marked since when its version is
    // the one those started from, else everything.
    IntRect ChangedSince(std::uint64_t since) const;
    // The caller has taken the changes up: marks from now on start afresh.
    // Another cache that was at an older version then takes everything.
    void SettleChanges() const { changed = {}; }

private:
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    mutable std::vector<std::unique_ptr<Bitmap>> levels; // levels[0] is level 1
    static std::uint64_t NextVersion();

    mutable std::shared_ptr<const void> identity;
    std::uint64_t version = NextVersion();
    std::uint64_t changedFrom = version; // the version the changed rectangle counts from
    mutable IntRect changed;             // marked since changedFrom
    mutable std::uint64_t insetVersion = 0;
    mutable int opaqueInset = -1;
};

} // namespace engine
