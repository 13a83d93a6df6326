#pragma once
// The more-games catalogue document: {"moreDatas": [{"name", "uri",
// "uriLink"}, ...]} in display order. Reading is tolerant: unknown members
// are ignored, a missing or mistyped member reads as empty, an entry that is
// not an object is skipped. Text that is empty, not JSON, JSON null or not an
// object is no catalogue at all.
#include <string>
#include <vector>

struct MoreData {
    std::string name;    // the game's display name
    std::string uri;     // its icon's address
    std::string uriLink; // the address opened when it is chosen
    bool operator==(const MoreData&) const = default;
};

struct RootData {
    std::vector<MoreData> moreDatas;
};

// False with why set when the text holds no catalogue; out is then empty.
bool ParseRootData(const std::string& text, RootData& out, std::string& why);
