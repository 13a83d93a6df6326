/*
 * Gives each preference kind its lower-case name, the spelling that stored rows carry.
 */
#include "platform/prefs/pref_value.h"

namespace engine {

std::string_view PrefKindName(PrefKind kind) {
    switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
    default: return "none";
    }
}

} // namespace engine
