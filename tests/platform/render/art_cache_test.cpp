// Art made once and kept: shapes, glyphs and text are rasterised once per
// size step, images are read from the content once, broken art stays blank
// with one log line, and screenshots are real PNG files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/memory_source.h"
#include "platform/render/image_decode.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// PNG bytes of a w x h image, left half red and right half blue.
std::string TwoColourPng(int w, int h, const std::string& scratch) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.At(x, y) = x < w / 2 ? 0xFF0000FF : 0xFFFF0000;
    std::string error;
    EXPECT_TRUE(SavePng(b, scratch, error)) << error;
    return ReadFile(scratch);
}

class Art : public RenderFixture {
protected:
    ArtCache cache;
    Renderer own{cache};
    MemorySource files;
    void DrawOwn() { own.Render(world, target); }
};

TEST_F(Art, ShapesAndGlyphsAreRasterisedOncePerSizeStep) {
    SpriteRenderer* r = AddSprite("Panel", Sprite::RoundedRect({3, 2}, 0.4f, kRed));
    AddSprite("Dog", Sprite::Emoji("\xF0\x9F\x90\xB6", 1.2f), {4, 0});
    AddSprite("Label", Sprite::Text("Hi", 60), {-4, 0});
    DrawOwn();
    std::uint64_t made = cache.RasterCount();
    EXPECT_EQ(made, 3u);
    for (int i = 0; i < 5; ++i) DrawOwn();
    EXPECT_EQ(cache.RasterCount(), made);
    // A small pulse stays within the size step: still no new bitmap.
    r->GetObject().SetLocalScale(1.03f);
    DrawOwn();
    EXPECT_EQ(cache.RasterCount(), made);
    // Twice as large is another step, drawn sharp at its new size.
    r->GetObject().SetLocalScale(2);
    DrawOwn();
    EXPECT_EQ(cache.RasterCount(), made + 1);
    EXPECT_TRUE(Near(At({2.9f, 0}), {255, 0, 0, 255}));
    // A colour change on the renderer is a tint, not new art.
    r->color = kBlue;
    DrawOwn();
    EXPECT_EQ(cache.RasterCount(), made + 1);
}

TEST_F(Art, SizeStepsAreAboutNinePercent) {
    for (float s : {0.3f, 1.0f, 1.01f, 7.7f, 76.8f, 300.0f}) {
        float step = ArtCache::StepUp(s);
        EXPECT_GE(step, s * 0.9999f);
        EXPECT_LT(step, s * 1.0906f);
    }
    EXPECT_FLOAT_EQ(ArtCache::StepUp(0), 1);
    EXPECT_FLOAT_EQ(ArtCache::StepUp(-4), 1);
}

TEST_F(Art, OverBudgetTheOldestUnusedArtGoes) {
    cache.SetBudgetBytes(200 * 1024);
    SpriteRenderer* r = AddSprite("Changing", Sprite::Shape(ShapeKind::Rectangle, {3, 3}, kRed));
    for (int i = 0; i < 30; ++i) {
        r->sprite.fill = {1, float(i) / 30, 0, 1}; // a new description every frame
        DrawOwn();
    }
    EXPECT_LE(cache.ByteSize(), 200u * 1024 + 300u * 1024); // at most one frame's art over the budget
    EXPECT_LT(cache.EntryCount(), 30u);
    EXPECT_TRUE(Near(At({0, 0}), {255, 247, 0, 255}, 6)) << "what is drawn now is still there";
}

TEST_F(Art, ImagesComeFromTheContentAtAHundredPixelsPerUnit) {
    files.Put("images/flag.png", TwoColourPng(200, 100, TempPath("flag.png")));
    cache.SetFileSource(&files);
    AddSprite("Flag", Sprite::Image("images/flag.png"));
    Sprite stretched = Sprite::Image("images/flag.png");
    stretched.size = {2, 2};
    AddSprite("Stretched", stretched, {5, 0});
    DrawOwn();
    EXPECT_TRUE(Near(At({-0.5f, 0}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At({0.5f, 0}), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At({0, 0.6f}), kSky)) << "200 x 100 pixels are 2 x 1 units";
    // Given a size, the image stretches to it.
    EXPECT_TRUE(Near(At({4.5f, 0.9f}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At({5.5f, -0.9f}), {0, 0, 255, 255}));
    DrawOwn();
    EXPECT_EQ(cache.RasterCount(), 1u) << "read and decoded once";
}

TEST_F(Art, BrokenMissingOrUnsourcedImagesStayBlankWithOneLineEach) {
    LogCapture log;
    files.Put("images/garbage.png", "not an image at all");
    AddSprite("NoSource", Sprite::Image("images/garbage.png"), {-4, 0});
    DrawOwn();
    EXPECT_TRUE(log.Contains("no content source"));
    ArtCache sourced;
    sourced.SetFileSource(&files);
    Renderer r(sourced);
    AddSprite("Missing", Sprite::Image("images/missing.png"), {4, 0});
    AddSprite("Beside", Sprite::Shape(ShapeKind::Rectangle, {1, 1}, kGreen), {0, 3});
    for (int i = 0; i < 3; ++i) r.Render(world, target);
    EXPECT_TRUE(log.Contains("images/garbage.png is broken"));
    EXPECT_TRUE(log.Contains("images/missing.png cannot be read"));
    int lines = 0;
    for (auto& l : log.Lines()) lines += l.level == LogLevel::Error;
    EXPECT_EQ(lines, 3) << "each fault once, not once per frame";
    EXPECT_TRUE(Near(At({-4, 0}), kSky));
    EXPECT_TRUE(Near(At({4, 0}), kSky));
    EXPECT_TRUE(Near(At({0, 3}), {0, 255, 0, 255})) << "the rest of the frame is drawn";
}

TEST_F(Art, UnknownGlyphsAndEmptyTextDrawNothing) {
    LogCapture log;
    AddSprite("Letter", Sprite::Emoji("A")); // not in the emoji font
    AddSprite("Empty", Sprite::Text(""));
    AddSprite("Zero", Sprite::Text("x", 0));
    DrawOwn();
    EXPECT_TRUE(Near(At({0, 0}), kSky));
    EXPECT_TRUE(log.Contains("not in the emoji font"));
}

TEST_F(Art, ScreenshotsAreTheFrameAsPng) {
    AddSprite("Mark", Sprite::Shape(ShapeKind::Rectangle, {2, 2}, kRed));
    DrawOwn();
    std::string path = TempPath("shot.png");
    ASSERT_TRUE(target.SaveScreenshot(path));
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(DecodeImage(ReadFile(path), img, error)) << error;
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 768);
    EXPECT_EQ(img.pixels[size_t(384) * 1280 + 640], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.pixels[0], kSky);
    LogCapture log;
    EXPECT_FALSE(target.SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.Contains("screenshot not saved"));
}

} // namespace
