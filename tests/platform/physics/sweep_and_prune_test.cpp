// The broad phase must find exactly the pairs that all-pairs testing finds,
// whatever the layout.
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/physics/sweep_and_prune.h"

namespace {

using Pairs = std::set<std::pair<int, int>>;

// The reference answer. It visits each i < j once, so a pair is stored with the smaller index
// first, and the sweep has to report its pairs in that order to compare equal.
Pairs BruteForce(const std::vector<engine::Rect>& r) {
    Pairs out;
    for (int i = 0; i < int(r.size()); ++i)
        for (int j = i + 1; j < int(r.size()); ++j)
            if (r[i].Overlaps(r[j])) out.insert({i, j});
    return out;
}

Pairs Sweep(const std::vector<engine::Rect>& r) {
    engine::SweepAndPrune sap;
    std::vector<std::pair<int, int>> found;
    sap.FindPairs(r, found);
    Pairs out(found.begin(), found.end());
    // The set has already merged repeats, so comparing sizes is what exposes a pair reported
    // twice.
    EXPECT_EQ(out.size(), found.size()) << "a pair was reported twice";
    return out;
}

TEST(SweepAndPrune, FindsTheSamePairsAsAllPairs) {
    struct Layout {
        const char* name;
        float width, height, maxSize;
    };
    const Layout layouts[] = {
        {"screen scatter", 16.67f, 10, 0.6f},
        {"one column", 0.5f, 40, 0.5f},
        {"one row", 40, 0.5f, 0.5f},
        {"dense pile", 2, 2, 1.5f},
    };
    // One fixed-seed generator runs through all layouts, so failures repeat, but changing a
    // layout's draws also changes the rectangles of those after it.
    engine::Random random(7);
    for (const auto& layout : layouts) {
        std::vector<engine::Rect> rects;
        for (int i = 0; i < 300; ++i) {
            float w = random.Range(0.05f, layout.maxSize), h = random.Range(0.05f, layout.maxSize);
            rects.push_back({random.Range(0.0f, layout.width), random.Range(0.0f, layout.height), w, h});
        }
        rects.push_back(rects[3]); // identical rectangles
        // Starts exactly at the right edge of rects[5]. Whether that counts as a pair is left to
        // Rect::Overlaps; the sweep must merely agree.
        rects.push_back({rects[5].x + rects[5].w, rects[5].y, 1, 1}); // touching an edge
        EXPECT_EQ(Sweep(rects), BruteForce(rects)) << layout.name;
    }
}

TEST(SweepAndPrune, FewerThanTwoGiveNothing) {
    EXPECT_TRUE(Sweep({}).empty());
    EXPECT_TRUE(Sweep({{0, 0, 1, 1}}).empty());
}

} // namespace
