/*
 * Decides whether a vector picture may stand in for an emoji glyph by drawing both at one size and
 * comparing pixels. The emoji's name is first turned into UTF-8 text, which the font library
 * renders; the picture is then drawn over the same area and the differences are averaged and held
 * against two limits. A refusal leaves its reason in the caller's string.
 */
#include "tools/packer/picture_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/render/svg_raster.h"

namespace packer {

std::string TextOfEmojiName(const std::string& name) {
    std::string text;
    for (size_t start = 0;; ) {
        size_t end = name.find('-', start);
        if (end == std::string::npos) end = name.size();
        char* stop = nullptr;
        std::string part = name.substr(start, end - start);
        unsigned long c = std::strtoul(part.c_str(), &stop, 16);
        // Refuses the whole name for one bad part; "2600-" fails on its empty last part.
        if (part.empty() || *stop || c > 0x10FFFF) return {};
        if (c < 0x80) {
            text += char(c);
        } else if (c < 0x800) {
            text += char(0xC0 | (c >> 6));
            text += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes: 0x2600 becomes E2 98 80.
            text += char(0xE0 | (c >> 12));
            text += char(0x80 | ((c >> 6) & 0x3F));
            text += char(0x80 | (c & 0x3F));
        } else {
            text += char(0xF0 | (c >> 18));
            text += char(0x80 | ((c >> 12) & 0x3F));
            text += char(0x80 | ((c >> 6) & 0x3F));
            text += char(0x80 | (c & 0x3F));
        }
        if (end == name.size()) return text;
        start = end + 1;
    }
}

bool PictureCheck::Accept(const std::string& name, const std::string& svg, std::string& why) {
    engine::Bitmap glyph = fonts.RenderEmoji(TextOfEmojiName(name));
    if (glyph.Empty()) return true;
    engine::Bitmap picture(glyph.Width(), glyph.Height());
    const int side = std::min(glyph.Width(), glyph.Height());
    // Centres the largest square that fits: a 136 by 128 glyph gives side 128 at offset (4, 0).
    if (!engine::DrawSvgInto(svg, picture, (glyph.Width() - side) / 2, (glyph.Height() - side) / 2, side, side, why)) {
        why = "the picture cannot be drawn (" + why + ")";
        return false;
    }
    Difference d;
    const size_t count = glyph.Pixels().size();
    for (size_t i = 0; i < count; ++i) {
        std::uint32_t a = glyph.Pixels()[i], b = picture.Pixels()[i];
        int most = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            int diff = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
            d.mean += diff;
            most = std::max(most, diff);
        }
        // Adds one per pixel, however many channels moved; a difference of exactly 64 does not
        // count.
        d.farShare += most > 64;
    }
    d.mean /= double(count * 4);
    d.farShare /= double(count);
    if (d.mean <= kMostMean && d.farShare <= kMostFarShare) return true;
    char buf[160];
    // Shows only the far share, so a picture refused for its mean alone can report a low
    // percentage.
    std::snprintf(buf, sizeof buf, "its picture is another design than the font's glyph (%.0f%% of the pixels differ)",
                  100 * d.farShare);
    why = buf;
    return false;
}

} // namespace packer
