#pragma once
// The run's one seedable generator (rule 11). The mapping from raw numbers to
// ranges is our own, so a seed gives the same sequence on every platform.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next();                   // 64 random bits
    int Range(int minInclusive, int maxExclusive); // min when the range is empty
    float Range(float minInclusive, float maxInclusive);
    float Value();                          // [0, 1)
    bool Chance(float probability);
    template <class T>
    void Shuffle(std::vector<T>& items) {   // Fisher–Yates
        for (int i = int(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
    }

private:
    std::uint64_t state[4];
};

// The generator every part of the run draws from.
Random& Rng();

} // namespace engine
