// The GPU backend against the CPU rasteriser: the same draw lists give the
// same frames within a few levels; textures are made once per bitmap,
// updated only where a pixel texture changed and dropped with their bitmap;
// a bitmap too large for the GPU is skipped with one log line; a lost
// context is made again. Skipped, saying why, where no GL context can be made.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/log.h"
#include "platform/render/gl_backend.h"
#include "platform/render/headless_gl.h"
#include "platform/render/headless_target.h"
#include "platform/render/pixel_texture.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr int kW = 160, kH = 120;

// 32 x 32: four coloured quadrants inside a soft round edge, so crops,
// turns and edges all show.
Bitmap Picture() {
    Bitmap b(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
            float a = std::clamp(15.5f - d, 0.0f, 1.0f);
            Color32 c = x < 16 ? (y < 16 ? Color32{230, 40, 40, 255} : Color32{40, 200, 60, 255})
                               : (y < 16 ? Color32{40, 80, 230, 255} : Color32{250, 220, 40, 255});
            c.a = std::uint8_t(std::lround(a * 255));
            b.At(x, y) = PackPremultiplied(c);
        }
    b.MarkAllChanged();
    return b;
}

Bitmap Solid(int w, int h, Color32 c) { return Bitmap(w, h, PackPremultiplied(c)); }

Affine Place(float x, float y, float scale = 1, float degrees = 0) {
    Affine r;
    float t = degrees * kDegToRad;
    r.a = std::cos(t) * scale; r.b = std::sin(t) * scale;
    r.c = -std::sin(t) * scale; r.d = std::cos(t) * scale;
    r.tx = x; r.ty = y;
    return r;
}

struct Images {
    Bitmap picture = Picture();
    Bitmap white = Solid(24, 24, {255, 255, 255, 255});
    Bitmap glass = Solid(40, 30, {0, 120, 255, 128});
    Bitmap ring = Picture(); // as a mask: its alpha is a disc
};

// A frame drawn from one list by each backend.
class GpuAgainstCpu : public ::testing::Test {
protected:
    void SetUp() override {
        gpu.Draw(Background());
        if (!gpu.DrewOnGpu()) GTEST_SKIP() << "no GL context can be made here: the GPU backend is not tested";
    }
    static DrawList Background() {
        DrawList l;
        l.AddFill({0, 0, kW, kH}, 0xFF000000);
        l.AddFill({10, 0, kW - 10, kH}, PackPremultiplied({191, 230, 255, 255}));
        return l;
    }
    HeadlessTarget gpu{HeadlessTarget::Options{kW, kH, RenderBackend::Gpu, 1}};
    HeadlessTarget cpu{HeadlessTarget::Options{kW, kH, RenderBackend::Cpu, 1}};
    Images img;
};

TEST_F(GpuAgainstCpu, EveryKindOfQuadComesOutAlike) {
    struct Case {
        const char* name;
        std::function<void(DrawList&, Images&)> add;
    };
    const Case cases[] = {
        {"plain", [](DrawList& l, Images& i) { l.AddImage(i.picture, Place(20, 20)); }},
        {"scaled up and turned", [](DrawList& l, Images& i) { l.AddImage(i.picture, Place(80, 10, 2.5f, 30)); }},
        {"scaled down", [](DrawList& l, Images& i) { l.AddImage(i.white, Place(30, 30, 0.4f)); }},
        {"mirrored", [](DrawList& l, Images& i) { l.AddImage(i.picture, Place(120, 20, 1) * ScaleMap(-1.5f, 1.5f)); }},
        {"tinted see-through", [](DrawList& l, Images& i) {
             l.AddImage(i.picture, Place(40, 30, 2), PackPremultiplied({255, 128, 0, 160}));
         }},
        {"cropped", [](DrawList& l, Images& i) { l.AddImage(i.picture, Place(40, 20, 2)).crop = {0.25f, 0.1f, 0.5f, 0.6f}; }},
        {"clipped", [](DrawList& l, Images& i) { l.AddImage(i.picture, Place(30, 10, 3)).clip = {50, 30, 100, 70}; }},
        {"radial clockwise", [](DrawList& l, Images& i) {
             DrawCmd& c = l.AddImage(i.white, Place(40, 20, 3));
             c.radial = {true, {0.5f, 0.5f}, 90, 200, true};
         }},
        {"radial counter-clockwise", [](DrawList& l, Images& i) {
             DrawCmd& c = l.AddImage(i.picture, Place(40, 10, 3));
             c.radial = {true, {0.3f, 0.7f}, 0, 120, false};
         }},
        {"masked inside", [](DrawList& l, Images& i) {
             int m = l.AddMask(i.ring, Place(50, 20, 2.5f));
             DrawCmd& c = l.AddImage(i.glass, Place(20, 10, 3));
             c.maskFirst = m;
             c.maskCount = 1;
         }},
        {"masked outside two masks", [](DrawList& l, Images& i) {
             int m = l.AddMask(i.ring, Place(30, 20, 2));
             l.AddMask(i.ring, Place(90, 40, 1.5f, 20));
             DrawCmd& c = l.AddImage(i.white, Place(15, 5, 5));
             c.maskFirst = m;
             c.maskCount = 2;
             c.maskOutside = true;
         }},
        {"opaque quads over others, one hidden whole", [](DrawList& l, Images& i) {
             l.AddImage(i.glass, Place(30, 30));
             l.AddImage(i.picture, Place(100, 40, 1.5f));
             l.AddImage(i.white, Place(20, 20, 4));      // over all of the glass
             l.AddImage(i.white, Place(110, 50, 1.25f)); // over part of the picture
         }},
        {"order of see-through quads", [](DrawList& l, Images& i) {
             l.AddImage(i.glass, Place(30, 30, 2));
             l.AddImage(i.picture, Place(60, 40, 2), PackPremultiplied({255, 255, 255, 140}));
             l.AddImage(i.glass, Place(80, 50, 1.5f, 40));
             l.AddImage(i.picture, Place(20, 60, 1));
         }},
    };
    for (const Case& c : cases) {
        DrawList list = Background();
        c.add(list, img);
        gpu.Draw(list);
        cpu.Draw(list);
        const Bitmap& a = gpu.Frame();
        const Bitmap& b = cpu.Frame();
        int worst = 0, off = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Color32 p = UnpackPremultiplied(a.At(x, y)), q = UnpackPremultiplied(b.At(x, y));
                int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
                worst = std::max(worst, d);
                off += d > 4;
            }
        // Edges may round a pixel differently (and a texture drawn smaller
        // blends its levels on the GPU); nothing else may differ.
        EXPECT_LE(off, kW * kH / 200) << c.name << ": " << off << " pixels differ, by up to " << worst;
    }
}

// A frame kept from frame to frame, where changed areas are drawn over a
// picture of what lies under every change, against the same lists each
// drawn whole: the same pixels, whatever changes below, above or in between.
TEST_F(GpuAgainstCpu, ChangedAreasDrawnOverWhatLiesUnderThemMatchWholeFrames) {
    HeadlessTarget whole{HeadlessTarget::Options{kW, kH, RenderBackend::Gpu, 1}};
    DrawList blank;
    blank.AddFill({0, 0, kW, kH}, 0xFF102030);
    auto frameAt = [&](int f) {
        DrawList l = Background();
        if (f < 60) l.AddImage(img.glass, Place(30, 30, 2));                      // goes at 60
        std::uint32_t under = f < 40 ? PackPremultiplied({255, 255, 255, 140}) // changes at 40
                                     : PackPremultiplied({255, 200, 100, 200});
        l.AddImage(img.picture, Place(60, 40, 2), under);
        l.AddImage(img.white, Place(100, 10), f < 50 ? 0x00000000 : 0xFFFFFFFF); // shown from 50
        l.AddImage(img.picture, Place(20 + float(f % 30), 20, 1 + 0.02f * float(f % 30))); // moves every frame
        return l;
    };
    int overOnly = 0; // frames that drew only the moving picture, over what lies under it
    for (int f = 0; f < 120; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        DrawList list = frameAt(f);
        gpu.Draw(list);
        if (gpu.Gpu()->LastFrame().quads == 1) ++overOnly;
        whole.Draw(blank);
        whole.Draw(list);
        const Bitmap& a = gpu.Frame();
        const Bitmap& b = whole.Frame();
        int off = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) off += a.At(x, y) != b.At(x, y);
        ASSERT_EQ(off, 0);
    }
    // Most frames after the first: waits after each change below keep it from every frame.
    EXPECT_GT(overOnly, 60);
}

class GpuTextures : public ::testing::Test {
protected:
    void SetUp() override {
        target.Draw({});
        if (!target.DrewOnGpu()) GTEST_SKIP() << "no GL context can be made here: GPU textures are not tested";
    }
    const GlTextures::Stats& Stats() { return target.Gpu()->Textures().GetStats(); }
    void DrawImage(const Bitmap& b, float scale = 1) {
        DrawList l;
        l.AddFill({0, 0, kW, kH}, 0xFF000000);
        l.AddImage(b, Place(0, 0, scale));
        target.Draw(l);
    }
    HeadlessTarget target{HeadlessTarget::Options{kW, kH, RenderBackend::Gpu, 1}};
};

TEST_F(GpuTextures, ABitmapDrawnOnManyFramesIsUploadedOnce) {
    Bitmap b = Solid(50, 40, {255, 0, 0, 255});
    auto before = Stats();
    for (int i = 0; i < 10; ++i) DrawImage(b, i % 2 ? 1.0f : 0.3f); // drawn smaller too: levels made once
    EXPECT_EQ(Stats().uploads - before.uploads, 1u);
    EXPECT_EQ(Stats().updates - before.updates, 0u);
    EXPECT_EQ(target.PixelAt(10, 10), (Color32{255, 0, 0, 255}));
}

TEST_F(GpuTextures, APixelTextureGoesUpAgainOnlyWhereItChanged) {
    auto tex = PixelTexture::Create(64, 48, {0, 0, 1, 1});
    DrawImage(tex->DrawBitmap());
    auto before = Stats();
    tex->SetPixel(3, 47, Color32{255, 255, 0, 255}); // the top row of the texture: the frame's row 0
    DrawImage(tex->DrawBitmap());
    EXPECT_EQ(Stats().uploads - before.uploads, 0u);
    EXPECT_EQ(Stats().updates - before.updates, 1u);
    EXPECT_EQ(Stats().uploadedPixels - before.uploadedPixels, 1u);
    EXPECT_EQ(target.PixelAt(3, 0), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(target.PixelAt(4, 0), (Color32{0, 0, 255, 255}));

    // Two strokes before a frame go up as the one rectangle that holds both.
    before = Stats();
    tex->WriteBlock(10, 10, 4, 2, std::vector<Color32>(8, Color32{0, 255, 0, 255}));
    tex->SetPixel(15, 12, Color32{0, 255, 0, 255});
    DrawImage(tex->DrawBitmap());
    EXPECT_EQ(Stats().updates - before.updates, 1u);
    EXPECT_EQ(Stats().uploadedPixels - before.uploadedPixels, 6u * 3u);
    EXPECT_EQ(target.PixelAt(15, 47 - 12), (Color32{0, 255, 0, 255}));

    // Nothing changed: nothing goes up.
    before = Stats();
    DrawImage(tex->DrawBitmap());
    EXPECT_EQ(Stats().uploadedPixels, before.uploadedPixels);
}

TEST_F(GpuTextures, ATextureGoesWithItsBitmapAndANewBitmapAtTheSameAddressIsNotMistakenForIt) {
    int before = target.Gpu()->Textures().Count();
    {
        Bitmap b = Solid(8, 8, {255, 0, 0, 255});
        DrawImage(b);
        EXPECT_EQ(target.Gpu()->Textures().Count(), before + 1);
        b = Solid(8, 8, {0, 255, 0, 255}); // new pixels in the same object
        DrawImage(b);
        EXPECT_EQ(target.PixelAt(2, 2), (Color32{0, 255, 0, 255}));
    }
    target.Draw({}); // the next frame drops what is gone
    EXPECT_EQ(target.Gpu()->Textures().Count(), before);
}

TEST_F(GpuTextures, ABitmapTooLargeForTheGpuIsSkippedWithOneLineAndTheRestIsDrawn) {
    int limit = target.Gpu()->MaxTextureSize();
    Bitmap huge(limit + 1, 1, 0xFFFFFFFF), small = Solid(10, 10, {0, 255, 0, 255});
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        DrawList l;
        l.AddFill({0, 0, kW, kH}, 0xFF000000);
        l.AddImage(huge, Place(0, 50));
        l.AddImage(small, Place(0, 0));
        target.Draw(l);
        EXPECT_EQ(target.Gpu()->LastFrame().skipped, 1);
    }
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("larger than this GPU's textures"));
    EXPECT_EQ(target.PixelAt(5, 5), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(target.PixelAt(5, 50), (Color32{0, 0, 0, 255}));
}

TEST_F(GpuTextures, QuadsSharingATextureAndAClipGoInOneDrawCall) {
    Bitmap b = Solid(4, 4, {255, 255, 255, 255}), other = Solid(4, 4, {255, 0, 0, 255});
    DrawList l;
    for (int i = 0; i < 30; ++i) l.AddImage(b, Place(float(i * 5), 10));
    target.Draw(l);
    EXPECT_EQ(target.Gpu()->LastFrame().drawCalls, 1);
    EXPECT_EQ(target.Gpu()->LastFrame().quads, 30);
    l.AddImage(other, Place(0, 10)); // over the first white one: order kept
    l.AddImage(b, Place(0, 30)).clip = {0, 0, 80, 120};
    target.Draw(l);
    EXPECT_EQ(target.Gpu()->LastFrame().drawCalls, 3);
    EXPECT_EQ(target.PixelAt(1, 11), (Color32{255, 0, 0, 255}));
}

TEST_F(GpuTextures, ALostContextIsMadeAgainAndEverythingGoesUpAgain) {
    Bitmap b = Solid(8, 8, {0, 0, 255, 255});
    DrawImage(b);
    HeadlessGl::Reset();
    DrawImage(b);
    ASSERT_TRUE(target.DrewOnGpu());
    EXPECT_EQ(target.PixelAt(3, 3), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(target.Gpu()->Textures().Count(), 1);
}

// What a headless run without screenshots costs must not include GL.
TEST(GpuHeadless, NoGlIsLoadedUntilAFrameIsDrawn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: nothing loaded by earlier tests
    auto loaded = [] {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line))
            if (line.find("libEGL") != std::string::npos) return true;
        return false;
    };
    EXPECT_EXIT(
        {
            HeadlessTarget target(HeadlessTarget::Options{64, 64, RenderBackend::Gpu, 1});
            World world;
            world.CreateScene("s");
            world.CreateObject("Camera")->AddComponent<Camera>();
            for (int i = 0; i < 5; ++i) world.Step(1 / 60.f);
            bool before = loaded();
            Renderer().Render(world, target);
            std::exit(before ? 1 : target.DrewOnGpu() == loaded() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GpuChoice, AnUnknownRendererNameFallsBackToTheGpuWithOneLine) {
    setenv("MIREL_RENDERER", "vulkan", 1);
    LogCapture log;
    EXPECT_EQ(PreferredBackend(), RenderBackend::Gpu);
    EXPECT_EQ(PreferredBackend(), RenderBackend::Gpu);
    setenv("MIREL_RENDERER", "cpu", 1);
    EXPECT_EQ(PreferredBackend(), RenderBackend::Cpu);
    unsetenv("MIREL_RENDERER");
    EXPECT_EQ(PreferredBackend(), RenderBackend::Gpu);
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("MIREL_RENDERER=vulkan"));
}

} // namespace
