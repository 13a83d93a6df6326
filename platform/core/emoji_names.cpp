/*
 * Splits a UTF-8 string into emoji clusters and spells each one as hex code points joined by '-'.
 * EmojiNames first decodes the whole string into code points, then walks them, trying keycap, flag
 * and picture in that order. EmojiNameOfId reaches the same spelling from a written id, since both
 * build names through AppendHex.
 */
#include "platform/core/emoji_names.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

constexpr char32_t kBadCodePoint = 0xFFFFFFFF;
constexpr char32_t kVariation = 0xFE0F, kTextVariation = 0xFE0E, kJoiner = 0x200D, kKeycap = 0x20E3;

// Decodes one code point at i (advancing i); kBadCodePoint for broken UTF-8.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return kBadCodePoint;
    // The mask keeps the payload bits of the lead byte. For E2 98 80, extra is 2: E2 & 0x0F gives
    // 2, then the loop makes 0x98 and at last 0x2600.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte stays unread, so decoding resumes on it and a valid character after a
        // cut-off one is kept.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kBadCodePoint;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool IsSkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
bool IsTag(char32_t c) { return c >= 0xE0020 && c <= 0xE007F; }
bool IsKeycapBase(char32_t c) { return (c >= '0' && c <= '9') || c == '#' || c == '*'; }

// Code points that start an emoji picture (the blocks Noto draws; a name
// the pack does not hold simply has no vector picture).
bool IsPictographic(char32_t c) {
    // The first range also covers flag letters and skin tones, so EmojiNames has to test for a
    // flag pair before it asks this.
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
           (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) || (c >= 0x25A0 && c <= 0x25FF) ||
           (c >= 0x2934 && c <= 0x2935) || c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 ||
           c == 0x2122 || c == 0x2139 || c == 0x24C2 || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

void AppendHex(std::string& name, char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", unsigned(c));
    if (!name.empty()) name += '-';
    name += buf;
}

} // namespace

std::vector<std::string> EmojiNames(std::string_view s, bool* allEmoji) {
    std::vector<char32_t> cps;
    bool whole = true;
    for (size_t i = 0; i < s.size();) {
        char32_t c = NextCodePoint(s, i);
        if (c == kBadCodePoint) whole = false;
        else cps.push_back(c);
    }
    std::vector<std::string> names;
    size_t i = 0;
    // Reads 0 past the end, which no class of code point here contains, so the tests below need no
    // bounds checks.
    auto peek = [&](size_t k) { return i + k < cps.size() ? cps[i + k] : char32_t(0); };
    while (i < cps.size()) {
        char32_t c = cps[i];
        std::string name;
        if (IsKeycapBase(c) && (peek(1) == kKeycap || (peek(1) == kVariation && peek(2) == kKeycap))) {
            AppendHex(name, c);
            AppendHex(name, kKeycap);
            // 31 FE0F 20E3 takes three code points and becomes "31-20e3"; a digit without the
            // keycap mark is plain text.
            i += peek(1) == kKeycap ? 2 : 3;
        } else if (IsRegionalIndicator(c) && IsRegionalIndicator(peek(1))) {
            AppendHex(name, c);
            AppendHex(name, peek(1));
            i += 2;
        } else if (IsPictographic(c)) {
            AppendHex(name, c);
            ++i;
            for (;;) {
                char32_t m = peek(0);
                if (m == kVariation || m == kTextVariation) {
                    ++i;
                } else if (IsSkinTone(m) || IsTag(m)) {
                    AppendHex(name, m);
                    ++i;
                } else if (m == kJoiner && IsPictographic(peek(1))) {
                    // A joiner counts only with a picture after it. One left dangling ends the
                    // cluster and is then skipped as text, which makes whole false.
                    AppendHex(name, kJoiner);
                    AppendHex(name, peek(1));
                    i += 2;
                } else {
                    break;
                }
            }
        } else {
            whole = false;
            ++i;
            continue;
        }
        names.push_back(std::move(name));
    }
    if (allEmoji) *allEmoji = whole && !names.empty();
    return names;
}

std::string EmojiNameOfId(std::string_view id) {
    std::string name;
    size_t start = 0;
    // The <= lets an empty id or a trailing '-' yield an empty part, which is refused: "2600-"
    // comes back with start 5, equal to its size.
    while (start <= id.size()) {
        size_t end = id.find('-', start);
        if (end == std::string_view::npos) end = id.size();
        std::string_view part = id.substr(start, end - start);
        if (part.empty() || part.size() > 6) return {};
        char32_t c = 0;
        for (char h : part) {
            int v = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            if (v < 0) return {};
            c = c * 16 + char32_t(v);
        }
        if (c != kVariation) AppendHex(name, c);
        start = end + 1;
    }
    return name;
}

} // namespace engine
