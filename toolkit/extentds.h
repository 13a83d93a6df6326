#pragma once
// Static helpers. Extentds: transform reset and an in-place shuffle drawn
// from the run's one generator (so a seed replays it). UIExten: the root
// canvas above an interface element.
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/random.h"

namespace engine {
class Canvas;
}

class Extentds {
public:
    Extentds() = delete;

    // The shared generator: the run's (engine rule 11).
    static engine::Random& rng() { return engine::Rng(); }

    // Position (0, 0, 0), no local rotation, local scale (1, 1, 1).
    static void ResetTransformation(engine::Object& trans);

    // Fisher–Yates: for n from the length down to 2, swap item n - 1 with a
    // uniformly chosen item in [0, n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = int(list.size()); n > 1; --n) {
            int k = rng().Range(0, n);
            std::swap(list[size_t(k)], list[size_t(n - 1)]);
        }
    }
};

class UIExten {
public:
    UIExten() = delete;
    // The outermost canvas among the element and its parents, or nullptr.
    static engine::Canvas* GetRootCanvas(const engine::Object& rectTransform);
};
