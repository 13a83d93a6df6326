#pragma once
// Keyframed values: a track of keys sorted by time, sampled at any time.
// Each key says how the value travels to the next key: linearly, in a smooth
// ease-in-out (smoothstep), or not at all (stepped: it holds, then jumps).
// Before the first key a track reads the first value, after the last key the
// last one. Values that cannot be blended (sprites, flags) always step.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class Curve { Linear, Stepped, Smooth };

template <class V>
struct Key {
    float time = 0;
    V value{};
    Curve curve = Curve::Linear; // from this key to the next
};

template <class V>
constexpr bool kBlendable = std::is_same_v<V, float> || std::is_same_v<V, Vec2> || std::is_same_v<V, Color>;

namespace anim_detail {
inline float Blend(float a, float b, float t) { return Lerp(a, b, t); }
inline Vec2 Blend(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Color Blend(Color a, Color b, float t) { return Lerp(a, b, t); }
} // namespace anim_detail

template <class V>
class KeyTrack {
public:
    std::vector<Key<V>> keys; // by time; equal times keep their order

    bool Empty() const { return keys.empty(); }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
    void SortKeys() {
        std::stable_sort(keys.begin(), keys.end(), [](const Key<V>& a, const Key<V>& b) { return a.time < b.time; });
    }

    // The last key at or before t (the first key before it); the track must not be empty.
    const Key<V>& KeyAt(float t) const {
        auto next = Next(t);
        return next == keys.begin() ? keys.front() : *(next - 1);
    }

    // The value at time t; the track must not be empty.
    V Sample(float t) const {
        auto next = Next(t);
        if (next == keys.begin()) return keys.front().value;
        if (next == keys.end()) return keys.back().value;
        const Key<V>& a = *(next - 1);
        const Key<V>& b = *next;
        if constexpr (!kBlendable<V>) {
            return a.value;
        } else {
            if (a.curve == Curve::Stepped) return a.value;
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1.0f;
            if (a.curve == Curve::Smooth) u = u * u * (3 - 2 * u);
            return anim_detail::Blend(a.value, b.value, u);
        }
    }

private:
    // The first key later than t; at equal times the last key wins.
    typename std::vector<Key<V>>::const_iterator Next(float t) const {
        return std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key<V>& k) { return time < k.time; });
    }
};

} // namespace engine
