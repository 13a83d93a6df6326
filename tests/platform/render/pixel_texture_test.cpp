// Textures the game paints: byte rounding, origin at the lower left, blocks
// clipped at every edge, refused writes, and uploads of only what changed.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/memory_source.h"
#include "platform/render/image_decode.h"
#include "platform/render/pixel_texture.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Checks the pixel texture first as plain memory and then as something drawn. The early cases
// cover byte conversion, single pixels, clipped blocks and refused calls without rendering,
// comparing results with GetPixel and counting logged errors. The TextureSprite cases wrap a
// texture in a sprite, draw it through the fixture and probe the frame at world points. There a
// Draw has to come between a pixel write and its probe, since drawing is what uploads pending
// changes.
TEST(ColorBytes, FloatsRoundToTheNearestByte) {
    struct Case { float in; int out; };
    const Case cases[] = {{0, 0}, {0.002f, 1}, {0.02f, 5}, {0.1f, 26}, {0.5f, 128}, {1, 255},
                          {-0.5f, 0}, {3, 255}, {std::nanf(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(ToByte(c.in), c.out) << c.in;
    // What the drawing board relies on: an erased pixel (0.02) stays at or
    // under 0.02 and a fresh one (0.002) above 0.
    EXPECT_LE(ToColor(ToColor32({1, 1, 1, 0.02f})).a, 0.02f);
    EXPECT_GT(ToColor(ToColor32({1, 1, 1, 0.002f})).a, 0);
}

TEST(PixelTextureAccess, PixelsAndFill) {
    auto tex = PixelTexture::Create(8, 4, {1, 1, 1, 0.002f});
    EXPECT_EQ(tex->Width(), 8);
    EXPECT_EQ(tex->Height(), 4);
    // The fill alpha 0.002 is stored as byte 1 (0.002 x 255 = 0.51), and (7, 3) is the last pixel
    // of an 8 x 4 texture.
    EXPECT_EQ(tex->GetPixel(7, 3), (Color32{255, 255, 255, 1}));
    tex->SetPixel(2, 1, Color32{10, 20, 30, 40});
    EXPECT_EQ(tex->GetPixel(2, 1), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(tex->Pixels()[1 * 8 + 2], (Color32{10, 20, 30, 40})) << "row 1 is the second from the bottom";
    // Outside: reads clear, writes nothing, never a crash.
    EXPECT_EQ(tex->GetPixel(-1, 0), Color32{});
    EXPECT_EQ(tex->GetPixel(8, 0), Color32{});
    EXPECT_EQ(tex->GetPixel(0, 4), Color32{});
    tex->SetPixel(100, -3, Color32{1, 2, 3, 4});
    tex->Fill(Color32{9, 9, 9, 9});
    for (Color32 c : tex->Pixels()) EXPECT_EQ(c, (Color32{9, 9, 9, 9}));
}

TEST(PixelTextureAccess, BlocksAreClippedOnAllFourSides) {
    PixelTexture tex(4, 4);
    // Gives each pixel its own coordinates as colour, so a block read from the wrong place or with
    // x and y swapped cannot match.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex.SetPixel(x, y, Color32{std::uint8_t(x), std::uint8_t(y), 0, 255});
    struct Case { const char* what; int x, y, w, h; };
    // The second block spans x -2 to 0 and y -1 to 1, so only (0, 0) and (0, 1) are inside; the
    // third keeps only (3, 2) and (3, 3).
    const Case cases[] = {
        {"inside", 1, 1, 2, 2}, {"over the left and bottom", -2, -1, 3, 3}, {"over the right and top", 3, 2, 3, 4},
        {"covering everything", -1, -1, 6, 6}, {"wholly outside", 10, 10, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Color32> block = tex.ReadBlock(c.x, c.y, c.w, c.h);
        // The result keeps the full w x h size even when clipped, with clear pixels for the cells
        // outside, so index j * w + i holds for the whole block.
        ASSERT_EQ(block.size(), size_t(c.w * c.h));
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i) EXPECT_EQ(block[size_t(j * c.w + i)], tex.GetPixel(c.x + i, c.y + j));
        // Writing the block back in another colour touches exactly its part inside.
        PixelTexture copy(4, 4);
        ASSERT_TRUE(copy.CopyFrom(tex));
        std::vector<Color32> paint(size_t(c.w * c.h), Color32{200, 100, 50, 255});
        ASSERT_TRUE(copy.WriteBlock(c.x, c.y, c.w, c.h, paint));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                bool inBlock = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                EXPECT_EQ(copy.GetPixel(x, y), (inBlock ? Color32{200, 100, 50, 255} : tex.GetPixel(x, y)));
            }
    }
}

TEST(PixelTextureAccess, MismatchedWritesAndCopiesAreRefusedAndLogged) {
    LogCapture log;
    PixelTexture tex(4, 4, {1, 2, 3, 4});
    EXPECT_FALSE(tex.WriteBlock(0, 0, 2, 2, std::vector<Color32>(3)));
    EXPECT_FALSE(tex.WriteBlock(0, 0, -2, 2, {}));
    PixelTexture other(5, 4);
    EXPECT_FALSE(tex.CopyFrom(other));
    for (Color32 c : tex.Pixels()) EXPECT_EQ(c, (Color32{1, 2, 3, 4}));
    EXPECT_EQ(log.CountAt(LogLevel::Error), 3);
    // Absurd sizes are clamped, with an error, rather than allocating gigabytes or nothing.
    PixelTexture tiny(0, -5), huge(1 << 20, 2);
    EXPECT_EQ(tiny.Width(), 1);
    EXPECT_EQ(tiny.Height(), 1);
    EXPECT_EQ(huge.Width(), PixelTexture::kMaxSize);
    // The count runs on from 3 above; the three sides out of range, 0, -5 and 1048576, bring it to
    // 6.
    EXPECT_EQ(log.CountAt(LogLevel::Error), 6);
}

TEST(PixelTextureAccess, BrokenImageBytesGiveNoTexture) {
    LogCapture log;
    MemorySource files;
    files.Put("bad.png", "\x89PNG\r\n\x1a\n this is not the rest of a PNG");
    files.Put("empty.png", "");
    EXPECT_EQ(PixelTexture::Load(files, "bad.png"), nullptr);
    EXPECT_EQ(PixelTexture::Load(files, "empty.png"), nullptr);
    EXPECT_EQ(PixelTexture::Load(files, "missing.png"), nullptr);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("bad.png"));
}

class TextureSprite : public RenderFixture {};

// A 4 x 2 texture drawn 4 x 2 units large: pixel (0, 0) is its lower-left square.
TEST_F(TextureSprite, OriginIsLowerLeftAndOnlyTheChangedRectangleIsUploaded) {
    auto tex = PixelTexture::Create(4, 2, kGreen);
    tex->SetPixel(0, 0, Color32{255, 0, 0, 255});
    Sprite s = Sprite::FromTexture(tex);
    // Overrides the natural size, which at a hundred pixels per unit would be 0.04 x 0.02 units,
    // too small to probe pixel by pixel.
    s.size = {4, 2};
    AddSprite("Board", s);
    Draw();
    EXPECT_TRUE(Near(At({-1.5f, -0.5f}), {255, 0, 0, 255})) << Show(At({-1.5f, -0.5f}));
    EXPECT_TRUE(Near(At({-1.5f, 0.5f}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At({1.5f, -0.5f}), {0, 255, 0, 255}));
    // Taken after the first Draw so that the initial upload of the texture is left out of the
    // difference.
    std::uint64_t before = tex->UploadedPixelCount();
    EXPECT_FALSE(tex->HasPendingChanges());
    tex->SetPixel(3, 1, Color32{0, 0, 255, 255});
    Draw();
    EXPECT_EQ(tex->UploadedPixelCount() - before, 1u);
    EXPECT_TRUE(Near(At({1.5f, 0.5f}), {0, 0, 255, 255}));
    // Straight alpha in the texture: a half-clear red pixel blends as half red.
    tex->SetPixel(1, 0, Color32{255, 0, 0, 128});
    Draw();
    // 128 / 255 is about 0.502, so red is 255 x 0.502 + 191 x 0.498 = 223, and green keeps 230 x
    // 0.498 = 115 of the sky.
    EXPECT_TRUE(Near(At({-0.5f, -0.5f}), {223, 115, 128, 255}, 4)) << Show(At({-0.5f, -0.5f}));
    // Writes straight into the pixels count once marked.
    tex->MutablePixels()[0] = Color32{0, 0, 0, 255};
    tex->MarkChanged(0, 0, 1, 1);
    Draw();
    EXPECT_TRUE(Near(At({-1.5f, -0.5f}), {0, 0, 0, 255}));
}

TEST_F(TextureSprite, ANaturalSizeIsAHundredPixelsPerUnit) {
    auto tex = PixelTexture::Create(200, 100, kRed);
    AddSprite("Board", Sprite::FromTexture(tex));
    Draw();
    // 200 x 100 pixels make 2 x 1 units, so the edges lie at x = 1 and y = 0.5 and the probes sit
    // 0.05 either side.
    EXPECT_TRUE(Near(At({0.95f, 0.45f}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At({1.05f, 0}), kSky));
    EXPECT_TRUE(Near(At({0, 0.55f}), kSky));
}

} // namespace
