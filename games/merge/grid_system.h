#pragma once
// GridSystem<T>: a width × height grid of cells of cellSize world units.
// Cell (x, y) sits at (x × cellSize, y × cellSize); the origin position is
// kept but not added. A world point reads as the nearest cell, halves
// rounding to even (1.5 → 2, 2.5 → 2), and cells outside the grid read as
// none and are never written.
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace com::wrenlet::mirel::merger {

class Cell {};

struct OnValueChangleArgs {
    int x = 0;
    int y = 0;
};

template <class T>
class GridSystem {
public:
    int width = 2;
    int height = 2;
    float cellSize = 1;
    engine::Vec3 originPosition;
    std::vector<std::vector<T>> gridArray; // [x][y]
    std::function<void(const OnValueChangleArgs&)> OnValueChanged; // declared for listeners; the grid raises none

    GridSystem(int width, int height, float cellSize, engine::Vec3 originPosition, const std::function<T()>& func)
        : width(width), height(height), cellSize(cellSize), originPosition(originPosition) {
        gridArray.resize(size_t(std::max(width, 0)));
        for (int x = 0; x < width; ++x) {
            gridArray[size_t(x)].reserve(size_t(std::max(height, 0)));
            for (int y = 0; y < height; ++y) gridArray[size_t(x)].push_back(func());
        }
    }

    engine::Vec3 GetWorldPosition(int x, int y) const { return {float(x) * cellSize, float(y) * cellSize, 0}; }

    void GetXY(engine::Vec3 worldPosition, int& x, int& y) const {
        x = RoundHalfEven(worldPosition.x / cellSize);
        y = RoundHalfEven(worldPosition.y / cellSize);
    }

    void SetValue(int x, int y, T value) {
        if (Inside(x, y)) gridArray[size_t(x)][size_t(y)] = std::move(value);
    }

    std::optional<T> GetValue(int x, int y) const {
        if (!Inside(x, y)) return std::nullopt;
        return gridArray[size_t(x)][size_t(y)];
    }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    static int RoundHalfEven(float v) {
        if (!std::isfinite(v)) return -1; // a cell no grid has
        const double r = std::nearbyint(double(v)); // the default rounding mode: to nearest, ties to even
        if (r < -2147483648.0 || r > 2147483647.0) return -1;
        return int(r);
    }
};

} // namespace com::wrenlet::mirel::merger
