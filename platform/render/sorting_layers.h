#pragma once
// Named sorting layers, drawn in this order: "Background", "Default",
// "Foreground", "Overlay". Within a layer, a larger sorting order is drawn
// later (on top). An unknown name draws as "Default", with one warning.
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // The layer's place in the drawing order.
    static int Index(const std::string& name);
    static const std::vector<std::string>& Names();
    // Replaces the list (a game with its own layers); "Default" must be in it.
    static void SetNames(std::vector<std::string> names);
};

} // namespace engine
