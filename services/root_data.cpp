/*
 * Turns catalogue text into a list of name and address strings. It separates text that holds no
 * catalogue (false, with a reason in why) from a catalogue that lists nothing (true, with an empty
 * list).
 */
#include "services/root_data.h"

#include <nlohmann/json.hpp>

namespace {

std::string Member(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

bool ParseRootData(const std::string& text, RootData& out, std::string& why) {
    // Cleared first, so a failing return leaves nothing in out from an earlier call.
    out = {};
    if (text.empty()) {
        why = "the catalogue text is empty";
        return false;
    }
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value instead.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "the catalogue is not JSON";
        return false;
    }
    if (!j.is_object()) {
        why = j.is_null() ? "the catalogue is null" : "the catalogue is not an object";
        return false;
    }
    auto list = j.find("moreDatas");
    if (list == j.end() || !list->is_array()) return true; // no games
    for (auto& entry : *list) {
        if (!entry.is_object()) continue;
        out.moreDatas.push_back({Member(entry, "name"), Member(entry, "uri"), Member(entry, "uriLink")});
    }
    return true;
}
