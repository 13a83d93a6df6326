// The emoji packages read by the packer (the sprite and the icon set): each
// picture the content names becomes a small SVG of the label that uses it,
// taken from the first package with an accepted one; the built-in ones come
// from the menus, the common files and the code's list, and a missing or
// broken package leaves the pack as it was with one note.
#include <algorithm>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/content/emoji_icon_set.h"
#include "platform/content/emoji_sprite.h"
#include "platform/content/pack_builder.h"
#include "platform/core/emoji_names.h"
#include "platform/render/svg_raster.h"
#include "tests/platform/content/content_fixture.h"

using namespace engine;
using namespace content_testing;

namespace {

// A sprite as the package lays it out: a root <svg> around one nested
// <svg id="CODEPOINTS"> per picture, one of them with a nested <svg> and
// an xlink reference that needs the root's namespace declaration.
const char* const kSprite =
    R"(<?xml version="1.0" encoding="utf-8"?><svg viewBox="0 0 2000 2000" xmlns="http://www.w3.org/2000/svg" )"
    R"(xmlns:xlink="http://www.w3.org/1999/xlink"><style>:root>svg{display:none}</style>)"
    R"(<svg viewBox="0 0 128 128" id="1F436" xmlns="http://www.w3.org/2000/svg"><circle cx="64" cy="64" r="60" fill="#A0522D"/></svg>)"
    R"(<svg viewBox="0 0 128 128" id="2600" xmlns="http://www.w3.org/2000/svg"><svg viewBox="0 0 10 10" width="128" height="128">)"
    R"(<circle id="c" cx="5" cy="5" r="4" fill="#FFB300"/></svg><use xlink:href="#c"/></svg>)"
    R"(<svg viewBox="0 0 128 128" id="2728"><rect width="128" height="128" fill="#FFD54F"/></svg>)"
    R"(<svg viewBox="0 0 128 128" id="1F955"><rect width="10" height="10"/></svg>)"
    R"(<svg viewBox="0 0 128 128" id="not-hex"><rect width="10" height="10"/></svg>)"
    R"(</svg>)";

// An icon set as @iconify-json/noto lays it out: bodies under names, the
// set's box, one icon with a box of its own, aliases (one turned, one in a
// loop), and the code points of each in chars.json.
const char* const kIcons = R"({"prefix": "noto", "width": 128, "height": 128, "icons": {
    "dog-face": {"body": "<circle cx=\"64\" cy=\"64\" r=\"60\" fill=\"#8D6E63\"/>"},
    "sun": {"body": "<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#FCC21B\"/>", "width": 10, "height": 10},
    "carrot": {"body": "<rect width=\"10\" height=\"10\"/>"},
    "no-body": {"hidden": true}},
  "aliases": {"puppy": {"parent": "dog-face"}, "carrot-turned": {"parent": "carrot", "rotate": 1},
              "loop-a": {"parent": "loop-b"}, "loop-b": {"parent": "loop-a"}}})";
// Ten entries, four of which give pictures: 1f436, 2600-fe0f, 1f415 and 1f955. The other six each
// fail for a different reason: a turned alias, a looping alias, an icon with no body, a name the
// set lacks, a key that is not hex, and a value that is not a string.
const char* const kChars = R"({"1f436": "dog-face", "2600-fe0f": "sun", "1f415": "puppy", "1f955": "carrot",
  "1f966": "carrot-turned", "1f32d": "loop-a", "1f32e": "no-body", "1f32f": "missing", "not-hex": "sun", "1f330": 7})";

// labels.at throws for a label the catalogue lacks, so an EXPECT_FALSE on a misspelt label fails
// instead of passing because nothing was found.
bool Holds(const Catalogue& c, const std::string& label, const std::string& path) {
    const auto& files = c.labels.at(label).files;
    return std::find(files.begin(), files.end(), path) != files.end();
}

} // namespace

// A nested svg element cut out of the sprite loses what it inherited from the root, so the checks
// look for what Picture has to put back: the XML declaration and the namespaces.
TEST(EmojiSpriteTest, PicturesComeOutAsDocumentsOfTheirOwn) {
    EmojiSprite sprite;
    std::string error;
    ASSERT_TRUE(sprite.Parse(kSprite, error)) << error;
    EXPECT_EQ(sprite.Count(), 4u) << "the picture with no usable name is skipped";
    std::string sun = sprite.Picture("2600");
    EXPECT_EQ(sun.find("<?xml"), 0u);
    EXPECT_NE(sun.find("<circle id=\"c\""), std::string::npos) << "the nested <svg> stays inside its picture";
    // The picture's use element refers to its circle through xlink:href, a prefix only the root
    // declares. Without that declaration the prefix would be unbound in the separate document.
    EXPECT_NE(sun.find("xmlns:xlink="), std::string::npos) << "the xlink namespace the root declared";
    EXPECT_EQ(sun.find("1F436"), std::string::npos);
    // Unlike the dog and the sun, this picture has no xmlns of its own, so the default namespace
    // must be added when it is lifted out.
    EXPECT_NE(sprite.Picture("2728").find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_EQ(sprite.Picture("1f437"), "");
}

TEST(EmojiSpriteTest, BrokenSpritesAreRefusedOrKeepWhatIsWhole) {
    struct Case {
        const char* what;
        std::string text;
        size_t pictures; // 0: refused
    };
    const std::string whole = kSprite;
    // The cut cases keep the text up to a fill colour inside a picture. Cut at FFD54F, the dog and
    // the sun before it are whole, so 2 remain and the sprite is accepted; cut at A0522D, none is
    // whole and it is refused.
    const Case cases[] = {
        {"empty", "", 0},
        {"not SVG", "just some text < here", 0},
        {"a root with no pictures", "<svg></svg>", 0},
        {"cut inside the first picture", whole.substr(0, whole.find("A0522D")), 0},
        {"cut inside the third picture", whole.substr(0, whole.find("FFD54F")), 2},
        {"a start tag never closed", "<svg><svg id=\"1F436\"", 0},
    };
    for (const Case& c : cases) {
        EmojiSprite sprite;
        std::string error;
        // The result and the count must agree: true exactly when at least one whole picture was
        // found.
        EXPECT_EQ(sprite.Parse(c.text, error), c.pictures > 0) << c.what;
        EXPECT_EQ(sprite.Count(), c.pictures) << c.what;
        if (c.pictures == 0) EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(EmojiIconSetTest, CodePointsNameStandalonePicturesOfTheirIcons) {
    EmojiIconSet set;
    std::string error;
    ASSERT_TRUE(set.Parse(kIcons, kChars, error)) << error;
    EXPECT_EQ(set.Count(), 4u) << "dog, sun, puppy and carrot; turned, looping, bodiless and unknown icons are skipped";
    std::string dog = set.Picture("1f436");
    // The set stores only the body, a bare circle, so Picture has to build the declaration, the
    // root element, the namespace and the box around it.
    EXPECT_EQ(dog.find("<?xml"), 0u);
    EXPECT_NE(dog.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(dog.find("viewBox=\"0 0 128 128\""), std::string::npos) << "the set's box";
    EXPECT_NE(dog.find("#8D6E63"), std::string::npos);
    EXPECT_NE(set.Picture("2600").find("viewBox=\"0 0 10 10\""), std::string::npos) << "the icon's own box; FE0F dropped";
    EXPECT_EQ(set.Picture("1f415"), dog) << "an alias draws its parent";
    EXPECT_FALSE(set.Has("1f966"));
    EXPECT_EQ(set.Picture("1f437"), "");
    // What the packer draws must be a picture librsvg can read.
    Bitmap into(64, 64);
    EXPECT_TRUE(DrawSvgInto(dog, into, 0, 0, 64, 64, error)) << error;
    // Index 32 * 64 + 32 = 2080 is row 32, column 32. The dog's circle is centred at 64, 64 in a
    // box of 128, which halves to this pixel, so a zero here means nothing was drawn although the
    // call reported success.
    EXPECT_NE(into.Pixels()[32 * 64 + 32], 0u);
}

TEST(EmojiIconSetTest, BrokenIconSetsAreRefused) {
    struct Case {
        const char* what;
        std::string icons, chars;
    };
    const std::string icons = kIcons, chars = kChars;
    // Each case spoils one of the two texts and leaves the other whole, so the refusal can only
    // come from the spoilt one. In the last case both are valid JSON, but pig-face is no icon of
    // the set, which leaves no pictures.
    const Case cases[] = {
        {"empty icons.json", "", chars},
        {"icons.json cut short", icons.substr(0, icons.size() / 2), chars},
        {"no icons object", R"({"prefix": "noto", "icons": []})", chars},
        {"empty chars.json", icons, ""},
        {"chars.json a list", icons, R"(["1f436"])"},
        {"no code point names an icon", icons, R"({"1f437": "pig-face"})"},
    };
    for (const Case& c : cases) {
        EmojiIconSet set;
        std::string error;
        EXPECT_FALSE(set.Parse(c.icons, c.chars, error)) << c.what;
        EXPECT_EQ(set.Count(), 0u) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    TempFolder dir("emoji-icons");
    WriteFile(dir.Path() / "icons.json", kIcons);
    std::string error;
    // Only the path of icons.json is passed; chars.json is looked for in the same folder. This
    // call runs before that file is written, the next one after, so the order of the writes
    // matters.
    EXPECT_EQ(LoadEmojiSource((dir.Path() / "icons.json").string(), error), nullptr) << "no chars.json beside it";
    EXPECT_NE(error.find("chars.json"), std::string::npos) << error;
    WriteFile(dir.Path() / "chars.json", kChars);
    auto source = LoadEmojiSource((dir.Path() / "icons.json").string(), error);
    ASSERT_NE(source, nullptr) << error;
    EXPECT_TRUE(source->Has("1f436"));
}

TEST(EmojiPackTest, EachPictureComesFromTheFirstPackageWithAnAcceptedOne) {
    TempFolder dir("emoji-pack");
    const auto src = dir.Path() / "src";
    WriteSampleSources(src, 100, 100);
    // The four emoji cover the outcomes: the dog is accepted from the first package, the sun is
    // refused there but accepted from the second, the sparkles are only in the second, and the
    // carrot is refused from both.
    WriteFile(src / "menus/scenes/home.json",
              R"({"scene": "home", "objects": [{"sprite": "🐶"}, {"sprite": "☀️"}, {"sprite": "✨"}, {"sprite": "🥕"}]})");
    WriteFile(dir.Path() / "icons/icons.json", kIcons);
    WriteFile(dir.Path() / "icons/chars.json", kChars);
    WriteFile(dir.Path() / "all.svg", kSprite);
    PackOptions options;
    // The order is the order of preference. The third path is never written, to show that a
    // missing package costs a note while the other two are still used.
    options.emojiSources = {(dir.Path() / "icons/icons.json").string(), (dir.Path() / "all.svg").string(),
                            (dir.Path() / "not-fetched.svg").string()};
    // The icon set's sun is refused (as a redesign would be): the sprite's is
    // taken. Its carrot is refused and the sprite's as well: the glyph stays.
    options.acceptPicture = [](const std::string& name, const std::string& svg, std::string&) {
        // FCC21B is the fill of the icon set's sun and FFB300 that of the sprite's, so this
        // refuses the first and lets the second through.
        if (name == "2600") return svg.find("FCC21B") == std::string::npos;
        return name != "1f955";
    };
    PackReport r = BuildPack(src.string(), (dir.Path() / "out").string(), options);
    ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : r.problems[0]);
    const Catalogue& c = r.catalogue;
    // Goes from name to bytes as the pack is laid out: the name gives a catalogue path, its entry
    // a hash, and the hash the file name under objects. files.at throws if the picture was not
    // packed.
    auto picture = [&](const char* name) {
        return ReadFile(dir.Path() / "out/objects" / c.files.at(EmojiSvgPath(name)).hash);
    };
    EXPECT_NE(picture("1f436").find("#8D6E63"), std::string::npos) << "the icon set's dog, not the sprite's";
    EXPECT_NE(picture("2600").find("FFB300"), std::string::npos) << "the sprite's sun";
    EXPECT_NE(picture("2728").find("FFD54F"), std::string::npos) << "only the sprite has sparkles";
    EXPECT_FALSE(c.files.count("emoji/1f955.svg"));
    EXPECT_EQ(r.emojiPictures, 3);
    std::string notes;
    // Joined into one text so that the checks do not depend on the order of the notes, and a
    // failure prints them all.
    for (const std::string& n : r.notes) notes += n + "\n";
    EXPECT_NE(notes.find("no emoji package at " + options.emojiSources[2]), std::string::npos) << notes;
    // The dog is the 1, the sun and the sparkles are the 2; together they make the 3 in
    // emojiPictures.
    EXPECT_NE(notes.find("1 from " + options.emojiSources[0] + ", 2 from " + options.emojiSources[1]), std::string::npos)
        << notes;
    EXPECT_NE(notes.find("1 emoji keep their bitmap glyph"), std::string::npos) << notes;
    EXPECT_NE(notes.find("1f955"), std::string::npos) << notes;
}

TEST(EmojiPackTest, EachLabelHoldsThePicturesItsFilesName) {
    TempFolder dir("emoji-pack");
    const auto src = dir.Path() / "src";
    WriteSampleSources(src, 100, 100);
    WriteFile(src / "menus/scenes/home.json", R"({"scene": "home", "objects": [{"name": "Sun", "sprite": "☀️"}]})");
    // Covers both ways of naming an emoji: the dog inside an object with a size, the tree as a
    // plain string. The sprite has no picture for the tree.
    WriteFile(src / "games/farm/scenes/FarmScene.json",
              R"({"scene": "FarmScene", "objects": [{"name": "Dog", "sprite": {"emoji": "🐶", "size": 3}},
                                                    {"name": "Tree", "sprite": "🌳"}]})");
    // The list of emoji the code uses, read from the top of the sources. Its sparkles must land in
    // base, while the list itself is not packed.
    WriteFile(src / "emoji-in-code.txt", "sparkles: ✨\n");
    WriteFile(dir.Path() / "all.svg", kSprite);
    // Names the sun a second time, now from farm, where the home scene already names it for base.
    // Without this the check that it is asked for once would prove little.
    WriteFile(src / "games/farm/templates/Sun.json", R"({"template": "Sun", "root": {"sprite": "☀️"}})");
    PackOptions options;
    options.emojiSources = {(dir.Path() / "all.svg").string()};
    // A picture of another design than the glyph stays out, for every label.
    std::vector<std::string> asked;
    options.acceptPicture = [&](const std::string& name, const std::string& svg, std::string&) {
        // Recorded before the verdict, so refused names are counted too.
        asked.push_back(name);
        return name != "2600" && svg.find("<svg") != std::string::npos;
    };
    PackReport r = BuildPack(src.string(), (dir.Path() / "out").string(), options);
    ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : r.problems[0]);
    const Catalogue& c = r.catalogue;
    ASSERT_EQ(r.notes.size(), 1u);
    // The 1 is the refused sun. The tree also stays a glyph, but the package has no picture of it
    // and it is not counted here.
    EXPECT_NE(r.notes[0].find("1 emoji keep their bitmap glyph"), std::string::npos) << r.notes[0];
    EXPECT_NE(r.notes[0].find("2600"), std::string::npos) << r.notes[0];
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "2600"), 1) << "asked once, though two labels name it";
    EXPECT_EQ(r.emojiPictures, 2);

    EXPECT_TRUE(Holds(c, "farm", "emoji/1f436.svg")) << "downloaded with the game that shows it";
    EXPECT_FALSE(Holds(c, "base", "emoji/1f436.svg"));
    EXPECT_FALSE(c.files.count("emoji/2600.svg"));
    EXPECT_TRUE(Holds(c, "base", "emoji/2728.svg")) << "the code's emoji are built in";
    EXPECT_FALSE(c.files.count("emoji/1f333.svg")) << "not in the package: drawn as the glyph";
    EXPECT_FALSE(c.files.count("emoji/1f955.svg")) << "in the package but unused";
    EXPECT_FALSE(c.files.count("emoji-in-code.txt"));
    const auto& needs = c.scenes.at("FarmScene").needs;
    EXPECT_NE(std::find(needs.begin(), needs.end(), "emoji/1f436.svg"), needs.end());

    auto index = nlohmann::json::parse(ReadFile(dir.Path() / "out/objects" / c.files.at("emoji/index.json").hash));
    // Arrays compare in order, so the names must come out in this one. The index is in base yet
    // lists the dog, whose picture is only in farm, so it also covers labels that are not built
    // in.
    EXPECT_EQ(index["emoji"], (nlohmann::json{"1f436", "2728"}));
    EXPECT_TRUE(Holds(c, "base", "emoji/index.json"));
    std::string dog = ReadFile(dir.Path() / "out/objects" / c.files.at("emoji/1f436.svg").hash);
    EXPECT_NE(dog.find("A0522D"), std::string::npos);
}

TEST(EmojiPackTest, WithoutAUsablePackageThePackIsMadeWithOneNote) {
    struct Case {
        const char* what;
        const char* file;
        const char* text; // null: no file
        const char* note;
    };
    // In the last case icons.json itself is whole and only its companion is absent, so the note
    // has to name chars.json, not just call the package unusable.
    const Case cases[] = {
        {"no package fetched", "all.svg", nullptr, "no emoji package at"},
        {"a broken download", "all.svg", "<svg><svg id=\"1F4", "is unusable"},
        {"an icon set cut short", "icons.json", "{\"icons\": {\"dog-face\": {\"bo", "is unusable"},
        {"an icon set without its chars.json", "icons.json", kIcons, "chars.json"},
    };
    for (const Case& c : cases) {
        TempFolder dir("emoji-pack");
        const auto src = dir.Path() / "src";
        WriteSampleSources(src, 100, 100);
        WriteFile(src / "menus/scenes/home.json", R"({"scene": "home", "objects": [{"name": "Sun", "sprite": "☀️"}]})");
        if (c.text) WriteFile(dir.Path() / c.file, c.text);
        PackOptions options;
        options.emojiSources = {(dir.Path() / c.file).string()};
        PackReport r = BuildPack(src.string(), (dir.Path() / "out").string(), options);
        ASSERT_TRUE(r.ok) << c.what << ": " << (r.problems.empty() ? "" : r.problems[0]);
        // An ASSERT, because the next lines read notes[0]; it also ends the test without trying
        // the remaining cases.
        ASSERT_EQ(r.notes.size(), 1u) << c.what;
        EXPECT_NE(r.notes[0].find(c.note), std::string::npos) << r.notes[0];
        EXPECT_NE(r.notes[0].find("bitmap font"), std::string::npos) << r.notes[0];
        EXPECT_FALSE(r.catalogue.files.count("emoji/index.json")) << c.what;
        // Six is the count of the sample sources alone: the home.json written above takes the
        // place of the sample's own, so it adds no file.
        EXPECT_EQ(r.catalogue.files.size(), 6u) << c.what << ": the sources' files, nothing more";
    }
}
