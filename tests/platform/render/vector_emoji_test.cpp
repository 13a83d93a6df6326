// Emoji drawn from their vector pictures: sharp when shown far larger than
// the bitmap glyph, drawn on the worker while the glyph stands in, laid
// where the glyph lies, and the glyph kept wherever a picture is missing or
// broken, with one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/memory_source.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

const char* const kDog = "\xF0\x9F\x90\xB6"; // 🐶
// A stand-in picture for the dog: a black disc with hard edges.
const char* const kDisc =
    R"(<svg viewBox="0 0 128 128" xmlns="http://www.w3.org/2000/svg"><circle cx="64" cy="64" r="56" fill="#000"/></svg>)";

float Luma(Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class VectorEmoji : public RenderFixture {
protected:
    ArtCache cache;
    Renderer own{cache};
    MemorySource files;
    void SetUp() override { cache.SetFileSource(&files); }
    void DrawOwn() { own.Render(world, target); }
    void Publish(const std::string& svg) {
        files.Put("emoji/index.json", R"({"format": 1, "emoji": ["1f436"]})");
        files.Put("emoji/1f436.svg", svg);
    }
    // The world height that shows `pixels` frame pixels.
    float UnitsFor(float pixels) { return pixels / camera->FrameFor(target.Width(), target.Height()).pixelsPerUnit; }
    // How sharp the edges are along the frame row through a world point,
    // across the sprite's width: the largest step between neighbours over
    // the whole range of the row (1: a hard edge, 1/n: a ramp n pixels wide).
    float Sharpness(Vec2 centre, float halfWidth) {
        Vec2 a = ScreenOf({centre.x - halfWidth, centre.y}), b = ScreenOf({centre.x + halfWidth, centre.y});
        float lo = 255, hi = 0, step = 0, last = -1;
        for (int x = int(a.x); x <= int(b.x); ++x) {
            float l = Luma(AtScreen(x, int(a.y)));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
            if (last >= 0) step = std::max(step, std::abs(l - last));
            last = l;
        }
        return hi > lo ? step / (hi - lo) : 0;
    }
};

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(VectorEmoji, LargeEmojiAreDrawnSharpOnTheWorkerWhileTheGlyphStandsIn) {
    Publish(kDisc);
    // At 136 pixels the bitmap glyph is shown at about its own size.
    AddSprite("Small", Sprite::Emoji(kDog, UnitsFor(136)), {-6, 0});
    SpriteRenderer* big = AddSprite("Big", Sprite::Emoji(kDog, UnitsFor(560)), {1.5f, 0});
    DrawOwn();
    const float half = UnitsFor(560) / 2;
    float small = Sharpness({-6, 0}, UnitsFor(136) / 2);
    float standIn = Sharpness({1.5f, 0}, half);
    cache.FinishVectorArt();
    EXPECT_EQ(cache.RasterCount(), 2u) << "the glyph, and one picture: only the large one needs it";
    DrawOwn();
    float vector = Sharpness({1.5f, 0}, half);
    EXPECT_GT(vector, 2.5f * standIn) << "the scaled glyph is soft, the picture sharp";
    EXPECT_GT(vector, 0.7f * small) << "as sharp at 560 pixels as the glyph at its own size";
    EXPECT_TRUE(Near(At({1.5f, 0}), {0, 0, 0, 255})) << "the picture, not the glyph";

    // A pulse within the size step draws nothing new; twice the size does.
    std::uint64_t made = cache.RasterCount();
    big->GetObject().SetLocalScale(1.08f);
    DrawOwn();
    cache.FinishVectorArt();
    EXPECT_EQ(cache.RasterCount(), made);
    big->GetObject().SetLocalScale(1.3f);
    DrawOwn(); // drawn before the new size can be ready
    EXPECT_TRUE(Near(At({1.5f, 0}), {0, 0, 0, 255})) << "the last size stands in, not the blurred glyph";
    cache.FinishVectorArt();
    EXPECT_EQ(cache.RasterCount(), made + 1);
}

TEST_F(VectorEmoji, ThePictureLiesWhereTheGlyphLay) {
    // Layout and hit tests read the glyph's box; the picture fills the same box.
    Publish(kDisc);
    Sprite row = Sprite::Emoji(std::string(kDog) + kDog, UnitsFor(400));
    AddSprite("Row", row);
    Rect box = cache.LocalBounds(row);
    DrawOwn();
    cache.FinishVectorArt();
    DrawOwn();
    EXPECT_FLOAT_EQ(cache.LocalBounds(row).w, box.w);
    const float quarter = box.w / 4;
    EXPECT_TRUE(Near(At({-quarter, 0}), {0, 0, 0, 255})) << "the first emoji of the row";
    EXPECT_TRUE(Near(At({quarter, 0}), {0, 0, 0, 255})) << "the second";
    EXPECT_TRUE(Near(At({0, 0}), kSky)) << "between them";
    EXPECT_TRUE(Near(At({-quarter, box.h * 0.47f}), kSky)) << "inside the first box, outside its disc";
}

TEST_F(VectorEmoji, TheGlyphStaysWherePicturesAreMissingOrBroken) {
    struct Case {
        const char* what;
        const char* index; // null: none
        const char* svg;   // null: none
        LogLevel level;
        const char* line; // logged once
    };
    const Case cases[] = {
        {"no pictures in the content", nullptr, nullptr, LogLevel::Info, "no vector emoji in the content"},
        {"a broken index", "{\"emoji\": 5", kDisc, LogLevel::Error, "emoji/index.json is broken"},
        {"an index naming a missing file", R"({"emoji": ["1f436"]})", nullptr, LogLevel::Warning,
         "emoji/1f436.svg cannot be read"},
        {"a picture that is not SVG", R"({"emoji": ["1f436"]})", "\x89PNG garbage", LogLevel::Error,
         "emoji/1f436.svg cannot be drawn"},
        {"a picture cut short", R"({"emoji": ["1f436"]})", "<svg viewBox=\"0 0 128 128\"><circle", LogLevel::Error,
         "emoji/1f436.svg cannot be drawn"},
        {"not in the index", R"({"emoji": ["1f431"]})", kDisc, LogLevel::Info, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySource source;
        if (c.index) source.Put("emoji/index.json", c.index);
        if (c.svg) source.Put("emoji/1f436.svg", c.svg);
        ArtCache art;
        art.SetFileSource(&source);
        Renderer r(art);
        World w;
        w.CreateScene("case");
        w.CreateObject("Camera")->AddComponent<Camera>();
        auto* dog = w.CreateObject("Dog")->AddComponent<SpriteRenderer>();
        dog->sprite = Sprite::Emoji(kDog, UnitsFor(500));
        LogCapture log;
        for (float scale : {1.0f, 1.5f, 2.0f}) { // each size asks again, where asking is worth it
            dog->GetObject().SetLocalScale(scale);
            r.Render(w, target);
            art.FinishVectorArt();
        }
        r.Render(w, target);
        int lines = 0;
        for (const auto& l : log.Lines()) lines += l.level != LogLevel::Info || l.text.find("vector") != std::string::npos;
        if (*c.line) {
            EXPECT_TRUE(log.Contains(c.line));
            EXPECT_EQ(log.CountAt(c.level), 1) << "once, not once per size or frame";
        }
        EXPECT_EQ(lines, *c.line ? 1 : 0);
        Color32 centre = target.PixelAt(target.Width() / 2, target.Height() / 2 - 40);
        EXPECT_FALSE(Near(centre, kSky)) << "the bitmap glyph is drawn";
        EXPECT_FALSE(Near(centre, {0, 0, 0, 255})) << "not the disc";
    }
}

TEST_F(VectorEmoji, SizeStepsAreAFewAboveTheGlyph) {
    const std::pair<float, int> steps[] = {{0, 128}, {100, 128}, {141, 152}, {152, 152}, {300, 304},
                                           {600, 609}, {1080, 1218}, {5000, 2048}, {-1, 128}};
    for (auto [shown, drawn] : steps) EXPECT_EQ(ArtCache::VectorStep(shown), drawn) << shown;
}

// With the emoji package fetched, the packed dog drawn from its picture at
// the design size matches the bitmap glyph it replaces, so shots hold.
TEST_F(VectorEmoji, ThePackagesPictureMatchesTheGlyphAtTheDesignSize) {
    const char* dir = std::getenv("MIREL_BINARY_DIR");
    std::string pack = std::string(dir ? dir : ".") + "/content-pack/";
    auto catalogue = nlohmann::json::parse(ReadWhole(pack + "catalogue.json"), nullptr, false);
    if (!catalogue.is_object() || !catalogue["files"].contains("emoji/1f436.svg"))
        GTEST_SKIP() << "the emoji package was not fetched (scripts/setup.sh): no picture of the dog in the pack";
    files.Put("emoji/index.json", R"({"emoji": ["1f436"]})");
    files.Put("emoji/1f436.svg", ReadWhole(pack + "objects/" + catalogue["files"]["emoji/1f436.svg"]["hash"].get<std::string>()));
    AddSprite("Dog", Sprite::Emoji(kDog, 4));
    cache.SetVectorEmoji(false);
    DrawOwn();
    std::vector<Color32> glyph;
    for (int y = 0; y < target.Height(); y += 2)
        for (int x = 0; x < target.Width(); x += 2) glyph.push_back(target.PixelAt(x, y));
    cache.SetVectorEmoji(true);
    DrawOwn();
    cache.FinishVectorArt();
    DrawOwn();
    double total = 0;
    size_t i = 0, far = 0;
    for (int y = 0; y < target.Height(); y += 2)
        for (int x = 0; x < target.Width(); x += 2, ++i) {
            Color32 a = glyph[i], b = target.PixelAt(x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            far += d > 64;
        }
    EXPECT_LT(total / double(i), 1.5) << "mean difference per pixel, of 255";
    EXPECT_LT(double(far) / double(i), 0.01) << "pixels far apart: only along edges";
}

} // namespace
