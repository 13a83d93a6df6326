// The seeded generator (engine rule 11).
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

using engine::Random;

// Checks that the generator repeats itself for equal seeds, keeps its ranges and shuffles without
// losing items. Generators with the same seed are run side by side and their results compared
// whole.
TEST(RandomTest, SameSeedSameSequenceDifferentSeedDifferent) {
    Random a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 50; ++i) {
        sa.push_back(a.Range(0, 1000));
        sb.push_back(b.Range(0, 1000));
        sc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndCoverThem) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded for integers, so -2 to 3 yields the five values -2 to 2; the
        // float range below may return its upper bound.
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = r.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, ShuffleIsAPermutationAndReproducible) {
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8}, again = items;
    Random a(9), b(9);
    a.Shuffle(items);
    b.Shuffle(again);
    EXPECT_EQ(items, again);
    // A multiset ignores order but keeps duplicates, so a lost or repeated item would show.
    std::multiset<int> m(items.begin(), items.end());
    EXPECT_EQ(m, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}
