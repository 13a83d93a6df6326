#pragma once
// The one argument a named operation or a wired event may carry.
#include <string>
#include <variant>

namespace engine {

using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

// Lenient readers: a number reads as int or float either way, a missing
// argument reads as the fallback.
int OpArgInt(const OpArg& a, int fallback = 0);
float OpArgFloat(const OpArg& a, float fallback = 0);
bool OpArgBool(const OpArg& a, bool fallback = false);
std::string OpArgString(const OpArg& a);

} // namespace engine
