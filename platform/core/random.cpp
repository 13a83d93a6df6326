/*
 * Expands a 64-bit seed into four state words and turns raw draws into integers, floats and
 * yes-or-no answers. Every draw advances the state, so adding or reordering calls on one generator
 * changes its later results.
 */
#include "platform/core/random.h"

#include <cmath>

namespace engine {

static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // SplitMix gives distinct outputs for the four distinct values x takes, so the state cannot be
    // all zero, where Next would stay stuck at zero.
    for (auto& s : state) s = SplitMix(x);
}

static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// xoshiro256**
std::uint64_t Random::Next() {
    std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Taken in 64 bits, as the difference of two ints may not fit in an int.
    std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
    // rejection sampling keeps every value equally likely
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = Next(); while (r >= limit);
    return int(std::int64_t(minInclusive) + std::int64_t(r % span));
}

// Keeps 24 bits, which a float holds exactly, so the largest result stays just below 1.
float Random::Value() { return float(Next() >> 40) / float(1ull << 24); }

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    float u = float(Next() >> 40) / float((1ull << 24) - 1); // [0, 1] inclusive
    return minInclusive + (maxInclusive - minInclusive) * u;
}

// Value stays below 1, so p = 1 always passes and p = 0 never does; both still use up a draw.
bool Random::Chance(float p) { return Value() < p; }

Random& Rng() {
    static Random rng(1);
    return rng;
}

} // namespace engine
