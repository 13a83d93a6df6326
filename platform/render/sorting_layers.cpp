/*
 * Holds one program-wide list of layer names and turns a name into its position there. The
 * fallback to Default rests on SetNames refusing a list without it.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>
#include <set>

#include "platform/core/log.h"

namespace engine {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names = {"Background", "Default", "Foreground", "Overlay"};
    return names;
}
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}
} // namespace

const std::vector<std::string>& SortingLayers::Names() { return List(); }

// A refused list leaves the current one in place. Positions obtained earlier may no longer fit
// after a change.
void SortingLayers::SetNames(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        LogError("sorting layers without \"Default\" refused");
        return;
    }
    List() = std::move(names);
}

int SortingLayers::Index(const std::string& name) {
    const auto& names = List();
    if (name.empty() || name == "Default") return int(std::find(names.begin(), names.end(), "Default") - names.begin());
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return int(it - names.begin());
    // The insert succeeds just the first time, so a name looked up repeatedly logs once.
    if (Warned().insert(name).second) LogWarning("unknown sorting layer \"" + name + "\" drawn as Default");
    return Index("Default");
}

} // namespace engine
