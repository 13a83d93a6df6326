/*
 * Keeps a pixel array together with what is derived from it: halved levels, the cached inset, a
 * version number and the rectangle changed so far. Writing pixels updates none of these.
 * MarkChanged drops the levels, widens the rectangle and takes a new version, and OpaqueInset and
 * ChangedSince compare versions to tell whether a cached answer or texture still holds.
 */
#include "platform/render/bitmap.h"

#include <algorithm>
#include <atomic>

namespace engine {

// Negative sizes become 0. The pixel count reads the clamped members, which relies on width and
// height being declared before pixels.
Bitmap::Bitmap(int w, int h, std::uint32_t fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(size_t(width) * size_t(height), fill) {}

// Rectangles that do not meet give x1 below x0 or y1 below y0, which Empty() reports.
IntRect IntRect::Intersect(const IntRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

IntRect IntRect::Union(const IntRect& o) const {
    // Without these two checks an empty {0,0,0,0} would stretch the result to the origin.
    if (o.Empty()) return *this;
    if (Empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

std::uint64_t Bitmap::NextVersion() {
    // Counting from 1 leaves 0 free, so an insetVersion of 0 matches no bitmap.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Copies the pixels only: levels are rebuilt on demand, and the copy is a
// bitmap of its own to texture caches.
Bitmap::Bitmap(const Bitmap& other) : width(other.width), height(other.height), pixels(other.pixels) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this != &other) {
        width = other.width;
        height = other.height;
        pixels = other.pixels;
        levels.clear();
        identity.reset(); // the old pixels are gone: their textures go with them
        version = NextVersion();
        changed = {};
    }
    return *this;
}

void Bitmap::Fill(std::uint32_t p) {
    std::fill(pixels.begin(), pixels.end(), p);
    MarkAllChanged();
}

void Bitmap::MarkChanged(const IntRect& rect) {
    IntRect r = rect.Intersect({0, 0, width, height});
    if (r.Empty()) return;
    levels.clear();
    // Must run before version moves on. Marks at version 7 leading to 8 and 9 keep changedFrom at
    // 7: a texture at 7 gets the union, one at 8 the whole bitmap.
    if (changed.Empty()) changedFrom = version;
    changed = changed.Union(r);
    version = NextVersion();
}

int Bitmap::OpaqueInset() const {
    if (insetVersion == version) return opaqueInset;
    // Stamped before the scan so that the -1 results are remembered too.
    insetVersion = version;
    constexpr int kMost = 3;
    opaqueInset = -1;
    // At 6 pixels across nothing lies 3 in from both sides, so a hole could not be told from a
    // soft edge.
    if (width <= 2 * kMost || height <= 2 * kMost) return opaqueInset;
    int inset = 0; // grows while a see-through pixel lies within it of an edge
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = Row(y);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) == 0xFF) continue;
            int fromEdge = std::min({x, y, width - 1 - x, height - 1 - y});
            if (fromEdge >= kMost) return opaqueInset; // a hole inside
            inset = std::max(inset, fromEdge + 1);
        }
    }
    opaqueInset = inset;
    return opaqueInset;
}

std::weak_ptr<const void> Bitmap::Identity() const {
    if (!identity) identity = std::make_shared<const char>(0);
    return identity;
}

IntRect Bitmap::ChangedSince(std::uint64_t since) const {
    if (since == version) return {};
    if (since == changedFrom && !changed.Empty()) return changed;
    return {0, 0, width, height};
}

size_t Bitmap::ByteSize() const {
    size_t total = pixels.size() * 4;
    for (auto& l : levels) total += l->pixels.size() * 4;
    return total;
}

int Bitmap::LevelCount() const {
    // Rounds up exactly as Halve does: 5 wide goes 5, 3, 2, 1, so four levels.
    int n = 1;
    for (int w = width, h = height; w > 1 || h > 1; ++n) {
        w = std::max(1, (w + 1) / 2);
        h = std::max(1, (h + 1) / 2);
    }
    return n;
}

namespace {
// The 2x2 average of premultiplied pixels (edge pixels repeat on odd sizes).
Bitmap Halve(const Bitmap& src) {
    int w = std::max(1, (src.Width() + 1) / 2), h = std::max(1, (src.Height() + 1) / 2);
    Bitmap out(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* r0 = src.Row(std::min(2 * y, src.Height() - 1));
        const std::uint32_t* r1 = src.Row(std::min(2 * y + 1, src.Height() - 1));
        std::uint32_t* dst = out.Row(y);
        for (int x = 0; x < w; ++x) {
            int x0 = std::min(2 * x, src.Width() - 1), x1 = std::min(2 * x + 1, src.Width() - 1);
            std::uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            // Sums two channels per word in 16-bit lanes; 4 * 255 + 2 = 1022 cannot spill over.
            // Adding 2 rounds to nearest, and the mask removes bits shifted down from the upper
            // lane.
            std::uint32_t rb = 0, ga = 0;
            for (std::uint32_t v : p) {
                rb += v & 0x00FF00FF;
                ga += (v >> 8) & 0x00FF00FF;
            }
            rb = ((rb + 0x00020002) >> 2) & 0x00FF00FF;
            ga = ((ga + 0x00020002) >> 2) & 0x00FF00FF;
            dst[x] = rb | (ga << 8);
        }
    }
    return out;
}
} // namespace

const Bitmap& Bitmap::Level(int k) const {
    if (k <= 0 || Empty()) return *this;
    // A 1x1 bitmap has one level, so k can become 0 here, hence the test in the return.
    k = std::min(k, LevelCount() - 1);
    // Each level is halved from the one before. They are held by pointer, so references handed out
    // earlier survive the vector growing, until a change clears it.
    while (int(levels.size()) < k) {
        const Bitmap& prev = levels.empty() ? *this : *levels.back();
        levels.push_back(std::make_unique<Bitmap>(Halve(prev)));
    }
    return k == 0 ? *this : *levels[size_t(k) - 1];
}

} // namespace engine
