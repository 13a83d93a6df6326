/*
 * Converts a variant argument to the type the caller wants: each reader tries its own type first,
 * then the other scalars. The numeric and bool readers do not parse strings, so a string gives the
 * fallback just as an empty argument does.
 */
#include "platform/core/op_arg.h"

namespace engine {

int OpArgInt(const OpArg& a, int fallback) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&a)) return int(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    return fallback;
}

float OpArgFloat(const OpArg& a, float fallback) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return float(*i);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1.f : 0.f;
    return fallback;
}

bool OpArgBool(const OpArg& a, bool fallback) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    if (auto* f = std::get_if<float>(&a)) return *f != 0;
    return fallback;
}

std::string OpArgString(const OpArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    // Writes six decimals, so 1.5 reads as "1.500000".
    if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    return {};
}

} // namespace engine
