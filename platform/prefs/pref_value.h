#pragma once
// One stored preference: an integer, a float or a string. A key holds exactly
// one of these at a time; writing another kind under the key replaces it.
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class PrefKind { None, Int, Float, String };

using PrefValue = std::variant<int, float, std::string>;

inline PrefKind KindOf(const PrefValue& value) {
    switch (value.index()) {
    case 0: return PrefKind::Int;
    case 1: return PrefKind::Float;
    default: return PrefKind::String;
    }
}

// "int", "float", "string" (the names stored in the file), "none".
std::string_view PrefKindName(PrefKind kind);

} // namespace engine
