#pragma once
// Broad phase of the contact step: finds the pairs of rectangles that overlap
// by sorting them along the axis on which they are most spread out and
// sweeping, so a scene of a thousand areas costs about n log n per step
// instead of n squared.
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class SweepAndPrune {
public:
    // Every pair (i, j), i < j, of rectangles that overlap or touch, in no
    // particular order. Scratch memory is kept between calls.
    void FindPairs(const std::vector<Rect>& bounds, std::vector<std::pair<int, int>>& out);

private:
    struct Entry {
        float lo, hi;           // along the sweep axis
        float crossLo, crossHi; // along the other axis, kept here to stay in cache
        int index;
    };
    std::vector<Entry> entries;
};

} // namespace engine
