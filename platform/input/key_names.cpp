/*
 * Reduces the different spellings of a key to a single string, so that plain string comparison is
 * enough.
 */
#include "platform/input/key_names.h"

#include <cctype>

namespace engine {

std::string CanonicalKeyName(std::string_view name) {
    // The casts matter: isspace and tolower are undefined for negative char values.
    size_t begin = 0, end = name.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(name[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(name[end - 1]))) --end;
    std::string out;
    out.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) out += char(std::tolower(static_cast<unsigned char>(name[i])));
    if (out == "esc" || out == "back" || out == "ac back") return "escape";
    return out;
}

} // namespace engine
