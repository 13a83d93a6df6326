// The packer's check that an emoji's picture shows the font's own design:
// the glyph itself as a picture passes, another design or a broken picture
// keeps the glyph, and an emoji the font lacks has nothing to differ from.
#include "tools/packer/picture_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/render/font_library.h"
#include "platform/render/image_decode.h"

namespace {

// Three bytes make one 24-bit number that is cut into four digits of six bits, so "Man" becomes
// "TWFu". One byte left over gives two digits and "==", so "M" becomes "TQ=="; two left over give
// three digits and one "=".
std::string Base64(const std::string& bytes) {
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the casts a byte above 127 could count as negative and spill ones over the other
        // bytes. PNG data has such a byte at its very start.
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        for (int k = 18; k >= 0; k -= 6) out += digits[(v >> k) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16 | (i + 1 < bytes.size() ? (unsigned char)bytes[i + 1] << 8 : 0);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The font's own glyph of the dog, as an SVG picture holding it as a PNG.
std::string GlyphAsPicture() {
    engine::FontLibrary fonts;
    engine::Bitmap glyph = fonts.RenderEmoji("\xF0\x9F\x90\xB6");
    // SavePng writes to a path, so the picture goes through a file and is read back in binary
    // mode, which keeps its bytes unchanged.
    const char* dir = std::getenv("MIREL_BINARY_DIR");
    std::string path = std::string(dir ? dir : "/tmp") + "/picture_check_dog.png", error;
    EXPECT_TRUE(engine::SavePng(glyph, path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::stringstream png;
    png << in.rdbuf();
    // The image is as large as the view box, 128 by 128, so the glyph fills the picture with no
    // margin or shift.
    return R"(<svg viewBox="0 0 128 128" xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)"
           R"(<image width="128" height="128" xlink:href="data:image/png;base64,)" +
           Base64(png.str()) + R"("/></svg>)";
}

TEST(PictureCheck, OnlyTheFontsOwnDesignReplacesItsGlyph) {
    struct Case {
        const char* what;
        std::string name, svg;
        bool accepted;
        const char* why;
    };
    // The moved glyph is shifted by 12 of 128 units, about a tenth of the width, and that is
    // already too much.
    const Case cases[] = {
        {"the glyph itself", "1f436", GlyphAsPicture(), true, ""},
        {"another design", "1f436",
         R"(<svg viewBox="0 0 128 128" xmlns="http://www.w3.org/2000/svg"><circle cx="64" cy="64" r="56"/></svg>)", false,
         "another design"},
        {"the glyph moved aside", "1f436", [] {
             std::string s = GlyphAsPicture();
             return s.replace(s.find("<image "), 7, "<image x=\"12\" ");
         }(), false, "another design"},
        {"a broken picture", "1f436", "<svg viewBox=\"0 0 128 128\"><circle", false, "cannot be drawn"},
        {"not in the font: nothing to differ from", "41", "<svg/>", true, ""},
    };
    // One check serves all the cases, so a refused or broken picture must not affect the answer
    // for the next.
    packer::PictureCheck check;
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(check.Accept(c.name, c.svg, why), c.accepted) << c.what << ": " << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
}

TEST(PictureCheck, NamesTurnBackIntoTheirText) {
    EXPECT_EQ(packer::TextOfEmojiName("1f436"), "\xF0\x9F\x90\xB6");
    EXPECT_EQ(packer::TextOfEmojiName("2600"), "\xE2\x98\x80");
    EXPECT_EQ(packer::TextOfEmojiName("35-20e3"), "5\xE2\x83\xA3");
    EXPECT_EQ(packer::TextOfEmojiName("e9"), "\xC3\xA9");
    // A name is hexadecimal code points joined by hyphens. "1f436-" ends in an empty part, and
    // 110000 is one past 10FFFF, the last code point of Unicode.
    for (const char* bad : {"", "zz", "1f436-", "110000"}) EXPECT_EQ(packer::TextOfEmojiName(bad), "") << bad;
}

} // namespace
