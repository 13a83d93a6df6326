#pragma once
// How an emoji glyph is named as a vector picture: each emoji of a glyph
// string (one, or a row such as "⭐⭐⭐") is one cluster, named by its code
// points in lowercase hex joined by '-', with the variation selector U+FE0F
// left out ("☀️" is "2600", "👨‍👩‍👧" is "1f468-200d-1f469-200d-1f467").
// Its picture is the content file "emoji/<name>.svg"; "emoji/index.json"
// lists every name the pack holds. The content packer and the art cache
// both split glyphs here, so the names they use agree.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The clusters of a glyph string, in order. allEmoji (when given) is set to
// whether every code point belonged to an emoji cluster; text around
// emoji (or broken UTF-8) is skipped.
std::vector<std::string> EmojiNames(std::string_view utf8, bool* allEmoji = nullptr);

// A package id such as "2600-FE0F" or "1F468-200D-1F469" as a name (hex
// lowered, FE0F dropped); empty when it is not a run of hex code points.
std::string EmojiNameOfId(std::string_view id);

inline std::string EmojiSvgPath(const std::string& name) { return "emoji/" + name + ".svg"; }
inline const char* EmojiIndexPath() { return "emoji/index.json"; }

} // namespace engine
