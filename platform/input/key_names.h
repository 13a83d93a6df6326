#pragma once
// Key names as game code and scripts write them ("Escape", "R", "Space"):
// compared without regard to case. The device's back key is Escape.
#include <string>
#include <string_view>

namespace engine {

// The form keys are stored and compared in: trimmed, lower case, with
// "Esc", "Back" and "AC Back" read as "escape". Empty for a blank name.
std::string CanonicalKeyName(std::string_view name);

} // namespace engine
