// Glyph strings split into the emoji names the packer files pictures under
// and the art cache looks them up by: both must agree on every kind of
// sequence, and text that is not emoji must not be taken for one.
#include "platform/core/emoji_names.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(EmojiNames, GlyphsSplitIntoNamedClusters) {
    struct Case {
        const char* what;
        std::string glyph;
        std::vector<std::string> names;
        bool allEmoji;
    };
    const Case cases[] = {
        {"one emoji", "🐶", {"1f436"}, true},
        {"the variation selector is left out", "☀️", {"2600"}, true},
        {"a row of the same", "⭐⭐⭐", {"2b50", "2b50", "2b50"}, true},
        {"a mixed row", "🎏🎈", {"1f38f", "1f388"}, true},
        {"a skin tone stays with its person", "👧🏽", {"1f467-1f3fd"}, true},
        {"a joined family is one picture", "👨‍👩‍👧", {"1f468-200d-1f469-200d-1f467"}, true},
        {"joined with a selector inside", "❤️‍🔥", {"2764-200d-1f525"}, true},
        {"a flag is a pair of letters", "🇻🇳", {"1f1fb-1f1f3"}, true},
        {"a keycap", "5️⃣", {"35-20e3"}, true},
        {"a plain digit is no emoji", "5", {}, false},
        {"text around emoji is skipped", "\"emoji\": \"🐶\", \"size\": 1.2", {"1f436"}, false},
        {"Vietnamese text holds none", "Trồng cây", {}, false},
        {"broken UTF-8 is skipped", std::string("\xF0\x9F") + "🐶", {"1f436"}, false},
        {"nothing", "", {}, false},
    };
    for (const Case& c : cases) {
        bool all = !c.allEmoji;
        EXPECT_EQ(EmojiNames(c.glyph, &all), c.names) << c.what;
        EXPECT_EQ(all, c.allEmoji) << c.what;
    }
}

TEST(EmojiNames, PackageIdsBecomeTheSameNames) {
    EXPECT_EQ(EmojiNameOfId("1F436"), "1f436");
    EXPECT_EQ(EmojiNameOfId("2600-FE0F"), "2600");
    EXPECT_EQ(EmojiNameOfId("0035-FE0F-20E3"), "35-20e3");
    EXPECT_EQ(EmojiNameOfId("2764-FE0F-200D-1F525"), EmojiNames("❤️‍🔥")[0]);
    for (const char* bad : {"", "grad", "1F436-", "-1F436", "1F436 1F437", "1234567"})
        EXPECT_EQ(EmojiNameOfId(bad), "") << bad;
}
