/*
 * Sorts the rectangles by where they begin on one axis, then tests each against those that begin
 * before it ends, comparing the other axis as well.
 */
#include "platform/physics/sweep_and_prune.h"

#include <algorithm>

namespace engine {

void SweepAndPrune::FindPairs(const std::vector<Rect>& bounds, std::vector<std::pair<int, int>>& out) {
    out.clear();
    const int n = int(bounds.size());
    if (n < 2) return;

    // Sweep along the axis where the centres spread most: areas stacked in a
    // column would all overlap on x.
    double sx = 0, sy = 0, sxx = 0, syy = 0;
    for (const Rect& r : bounds) {
        Vec2 c = r.Center();
        sx += c.x;
        sy += c.y;
        sxx += double(c.x) * c.x;
        syy += double(c.y) * c.y;
    }
    // Each side is n times the variance: centres at x 0, 10, 20 give 500 - 900 / 3 = 200, equal y
    // gives 0, so x is swept.
    const bool alongX = (sxx - sx * sx / n) >= (syy - sy * sy / n);

    entries.clear();
    entries.reserve(bounds.size());
    for (int i = 0; i < n; ++i) {
        const Rect& r = bounds[i];
        if (alongX) entries.push_back({r.x, r.x + r.w, r.y, r.y + r.h, i});
        else entries.push_back({r.y, r.y + r.h, r.x, r.x + r.w, i});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.lo < b.lo; });

    const Entry* e = entries.data();
    for (int i = 0; i < n; ++i) {
        const Entry& a = e[i];
        // Entries are sorted by lo, so the first one beyond a.hi ends the scan; <= keeps touching
        // pairs.
        for (int j = i + 1; j < n && e[j].lo <= a.hi; ++j) {
            const Entry& b = e[j];
            if (a.crossLo > b.crossHi || b.crossLo > a.crossHi) continue;
            out.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
        }
    }
}

} // namespace engine
