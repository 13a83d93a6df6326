#include "games/drawing/colouring_page.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

constexpr int kSolid = 128; // alpha from which a pixel belongs to the shape

// Grows the marked pixels by r in x and y (a square of side 2r + 1).
std::vector<char> Grow(const std::vector<char>& marked, int w, int h, int r) {
    if (r <= 0) return marked;
    std::vector<char> across(marked.size(), 0), out(marked.size(), 0);
    for (int y = 0; y < h; ++y) {
        int last = -1 - r; // the nearest marked column at or left of x, then right of it
        for (int x = 0; x < w; ++x) {
            if (marked[size_t(y) * w + x]) last = x;
            if (x - last <= r) across[size_t(y) * w + x] = 1;
        }
        last = w + r;
        for (int x = w - 1; x >= 0; --x) {
            if (marked[size_t(y) * w + x]) last = x;
            if (last - x <= r) across[size_t(y) * w + x] = 1;
        }
    }
    for (int x = 0; x < w; ++x) {
        int last = -1 - r;
        for (int y = 0; y < h; ++y) {
            if (across[size_t(y) * w + x]) last = y;
            if (y - last <= r) out[size_t(y) * w + x] = 1;
        }
        last = h + r;
        for (int y = h - 1; y >= 0; --y) {
            if (across[size_t(y) * w + x]) last = y;
            if (last - y <= r) out[size_t(y) * w + x] = 1;
        }
    }
    return out;
}

} // namespace

std::vector<Color32> ColouringPage(ConstPixelSpan picture, const PageStyle& style) {
    const int w = picture.width, h = picture.height;
    std::vector<Color32> page(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
    if (!picture.data || w <= 0 || h <= 0) return page;

    std::vector<char> outside(page.size()), edge(page.size(), 0);
    std::vector<int> brightness(page.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32& p = picture.At(x, y);
            outside[size_t(y) * w + x] = p.a < kSolid;
            brightness[size_t(y) * w + x] = (299 * p.r + 587 * p.g + 114 * p.b) / 1000;
        }
    // Inner edges: where the brightness changes strongly between shape pixels.
    auto b = [&](int x, int y) { return brightness[size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (outside[size_t(y) * w + x]) continue;
            int gx = b(x + 1, y - 1) + 2 * b(x + 1, y) + b(x + 1, y + 1) - b(x - 1, y - 1) - 2 * b(x - 1, y) - b(x - 1, y + 1);
            int gy = b(x - 1, y + 1) + 2 * b(x, y + 1) + b(x + 1, y + 1) - b(x - 1, y - 1) - 2 * b(x, y - 1) - b(x + 1, y - 1);
            if (std::abs(gx) + std::abs(gy) >= style.edgeStrength) edge[size_t(y) * w + x] = 1;
        }
    // The outline: shape pixels near the outside (the border of the picture counts as outside).
    std::vector<char> rim = outside;
    for (int x = 0; x < w; ++x) rim[size_t(x)] = rim[size_t(h - 1) * w + x] = 1;
    for (int y = 0; y < h; ++y) rim[size_t(y) * w] = rim[size_t(y) * w + w - 1] = 1;
    const std::vector<char> nearOutside = Grow(rim, w, h, style.outlineWidth);
    const std::vector<char> nearEdge = Grow(edge, w, h, style.innerWidth);
    for (size_t i = 0; i < page.size(); ++i) {
        if (outside[i]) page[i] = {0, 0, 0, 0};
        else if (nearOutside[i] || nearEdge[i]) page[i] = style.line;
        else page[i] = style.paper;
    }
    return page;
}

} // namespace drawing
