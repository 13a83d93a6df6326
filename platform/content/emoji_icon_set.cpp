/*
 * Turns the two JSON texts of an icon set into standalone SVG documents keyed by emoji name. Load
 * reads both files and passes them to Parse, which walks the code points, converts each to an
 * emoji name and has DocumentOfIcon assemble the picture from the icon's body and box. Documents
 * are built during parsing, so the JSON need not be kept and Picture is a plain lookup. A single
 * unusable entry is skipped; Parse fails when a text has the wrong shape or no picture results.
 */
#include "platform/content/emoji_icon_set.h"

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/durable_file.h"
#include "platform/core/emoji_names.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// An icon's box: Iconify's defaults, overridden by the set, then the icon.
struct IconBox {
    double left = 0, top = 0, width = 16, height = 16;
};

// Overwrites just the fields that are present as numbers, so of several calls on one box the later
// wins field by field. A set width of 128 followed by an icon giving only height 64 yields 128 by
// 64.
void TakeBoxOf(const Json& from, IconBox& box) {
    auto take = [&from](const char* key, double& into) {
        auto it = from.find(key);
        if (it != from.end() && it->is_number()) into = it->get<double>();
    };
    take("left", box.left);
    take("top", box.top);
    take("width", box.width);
    take("height", box.height);
}

// A key that is missing, false or 0 counts as unturned. Any other value, a string or null
// included, rules the icon out.
bool IsTurnedOrFlipped(const Json& entry) {
    for (const char* key : {"rotate", "hFlip", "vFlip"}) {
        auto it = entry.find(key);
        if (it != entry.end() && !(it->is_boolean() && !it->get<bool>()) && !(it->is_number() && it->get<double>() == 0))
            return true;
    }
    return false;
}

// Whole values go through an integer so that 128.0 is written as 128, while 0.5 keeps its
// fraction.
std::string NumberText(double v) {
    Json j = v;
    if (v == double(static_cast<long long>(v))) j = static_cast<long long>(v);
    return j.dump();
}

// The SVG document of one icon name, following aliases to their icon; empty
// when the name leads nowhere usable. Turned or flipped variants are left
// out: no emoji of the Noto set is one, and drawing them is not needed.
std::string DocumentOfIcon(const Json& set, const std::string& iconName, const IconBox& setBox) {
    const Json& icons = set["icons"];
    const Json* aliases = set.contains("aliases") && set["aliases"].is_object() ? &set["aliases"] : nullptr;
    std::vector<const Json*> chain; // from the icon out to the name asked for
    std::string name = iconName;
    // Eight lookups allow at most seven aliases before the icon itself; the limit is also what
    // ends a loop of aliases.
    for (int hops = 0; hops < 8; ++hops) {
        auto icon = icons.find(name);
        if (icon != icons.end()) {
            if (!icon->is_object() || !icon->contains("body") || !(*icon)["body"].is_string()) return {};
            chain.insert(chain.begin(), &*icon);
            IconBox box = setBox;
            // The icon comes first and the requested name last, so an alias's own box values
            // override those of its parent. One turned alias anywhere in the chain rejects the
            // picture.
            for (const Json* entry : chain) {
                if (IsTurnedOrFlipped(*entry)) return {};
                TakeBoxOf(*entry, box);
            }
            if (box.width <= 0 || box.height <= 0) return {};
            return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"" +
                   NumberText(box.left) + " " + NumberText(box.top) + " " + NumberText(box.width) + " " +
                   NumberText(box.height) + "\">" + (*icon)["body"].get<std::string>() + "</svg>\n";
        }
        if (!aliases) return {};
        auto alias = aliases->find(name);
        if (alias == aliases->end() || !alias->is_object() || !alias->contains("parent") ||
            !(*alias)["parent"].is_string())
            return {};
        chain.insert(chain.begin(), &*alias);
        name = (*alias)["parent"].get<std::string>();
    }
    return {}; // an alias loop, or a chain too long to be meant
}

} // namespace

bool EmojiIconSet::Load(const std::string& iconsPath, std::string& error) {
    std::string icons, chars;
    if (!ReadWholeFile(iconsPath, icons, error)) return false;
    const std::string charsPath = (std::filesystem::path(iconsPath).parent_path() / "chars.json").string();
    if (!ReadWholeFile(charsPath, chars, error)) {
        error = "chars.json, which maps its names to code points, cannot be read (" + error + ")";
        return false;
    }
    return Parse(icons, chars, error);
}

bool EmojiIconSet::Parse(const std::string& iconsJson, const std::string& charsJson, std::string& error) {
    // Emptied before any check, so a failed parse leaves no pictures from an earlier one.
    pictures.clear();
    Json set = Json::parse(iconsJson, nullptr, false);
    if (set.is_discarded() || !set.is_object() || !set.contains("icons") || !set["icons"].is_object()) {
        error = "not an icon set (no \"icons\" object in icons.json)";
        return false;
    }
    Json chars = Json::parse(charsJson, nullptr, false);
    if (chars.is_discarded() || !chars.is_object()) {
        error = "chars.json is not an object of code points to names";
        return false;
    }
    IconBox setBox;
    TakeBoxOf(set, setBox);
    for (const auto& [codePoints, iconName] : chars.items()) {
        if (!iconName.is_string()) continue;
        std::string name = EmojiNameOfId(codePoints);
        // When several code point strings give the same emoji name, the first with a usable
        // document wins. A failed one adds nothing, which leaves the name free for a later entry.
        if (name.empty() || pictures.count(name)) continue;
        std::string document = DocumentOfIcon(set, iconName.get<std::string>(), setBox);
        if (!document.empty()) pictures.emplace(std::move(name), std::move(document));
    }
    if (pictures.empty()) {
        error = "no emoji pictures in it (no code point names a usable icon)";
        return false;
    }
    return true;
}

std::string EmojiIconSet::Picture(const std::string& name) const {
    auto it = pictures.find(name);
    return it == pictures.end() ? std::string() : it->second;
}

} // namespace engine
