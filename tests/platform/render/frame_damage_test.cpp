// What a GPU target redraws between two frames: every pixel that can
// differ, and (for small changes) not the rest of the frame.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/frame_damage.h"

using namespace engine;

namespace {

// Feeds FrameDamage successive draw lists and probes the rectangles it returns at chosen points.
// Next compares a list with the one from the call before, so order matters: a first call sets the
// baseline and a later one is judged against it. Lists refer to the Scene's bitmaps rather than
// holding their pixels, so a scene must outlive its lists, and a repeated list can still bring
// damage when a bitmap changed. Base supplies the opaque first fill that partial redraws depend
// on.
constexpr int kW = 400, kH = 300;

struct Scene {
    Bitmap sky = Bitmap(4, 4, 0xFFFFC080);
    Bitmap a = Bitmap(20, 20, 0xFF0000FF);
    Bitmap b = Bitmap(20, 20, 0x80008000);
};

DrawList Base() {
    DrawList l;
    l.AddFill({0, 0, kW, kH}, 0xFF000000);
    return l;
}

// Right and bottom edges are exclusive: a rectangle from 50 to 70 holds x = 69 but not x = 70.
bool Covers(const std::vector<IntRect>& rects, int x, int y) {
    for (const IntRect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

TEST(FrameDamage, RedrawsWhatChangedAndLeavesTheRest) {
    struct Point { int x, y; };
    // Points in redrawn catch missed changes; points in kept catch redrawing too much, which a
    // whole-frame answer would otherwise pass.
    struct Case {
        const char* name;
        std::function<void(DrawList&, Scene&)> before, after;
        std::vector<Point> redrawn, kept;
    };
    // 4 x 4 pixels scaled by 100 and 75 fill exactly 400 x 300.
    auto sky = [](DrawList& l, Scene& s) { l.AddImage(s.sky, ScaleMap(100, 75)); };
    auto quadAt = [](float x, float y) {
        // The position is captured by value because the returned lambda runs after quadAt's
        // parameters are gone.
        return [x, y](DrawList& l, Scene& s) { l.AddImage(s.a, TranslateMap(x, y)); };
    };
    const Case cases[] = {
        {"nothing changed",
         [&](DrawList& l, Scene& s) { sky(l, s); quadAt(50, 50)(l, s); },
         [&](DrawList& l, Scene& s) { sky(l, s); quadAt(50, 50)(l, s); },
         {},
         {{60, 60}, {300, 200}}},
        {"a quad moved",
         [&](DrawList& l, Scene& s) { sky(l, s); quadAt(50, 50)(l, s); },
         [&](DrawList& l, Scene& s) { sky(l, s); quadAt(300, 200)(l, s); },
         {{60, 60}, {310, 210}},
         {{200, 150}, {10, 290}}},
        {"a quad appeared",
         sky,
         [&](DrawList& l, Scene& s) { sky(l, s); quadAt(100, 100)(l, s); },
         {{110, 110}},
         {{300, 50}}},
        {"tint and crop changed",
         [](DrawList& l, Scene& s) { l.AddImage(s.a, TranslateMap(10, 10)); l.AddImage(s.a, TranslateMap(200, 10)); },
         [](DrawList& l, Scene& s) {
             l.AddImage(s.a, TranslateMap(10, 10), 0x80808080);
             // The quad starts at x = 200 and is 20 wide, so the probe at x = 215 lies in the
             // right half, which the crop changes.
             l.AddImage(s.a, TranslateMap(200, 10)).crop = {0, 0, 0.5f, 1};
         },
         {{15, 15}, {215, 15}},
         {{100, 200}}},
        {"two quads traded places in the order",
         [](DrawList& l, Scene& s) { l.AddImage(s.a, TranslateMap(100, 100)); l.AddImage(s.b, TranslateMap(110, 110)); },
         [](DrawList& l, Scene& s) { l.AddImage(s.b, TranslateMap(110, 110)); l.AddImage(s.a, TranslateMap(100, 100)); },
         {{115, 115}},
         {{300, 250}}},
        {"a quad drawn again later in the order",
         [&](DrawList& l, Scene& s) { sky(l, s); quadAt(20, 20)(l, s); quadAt(120, 20)(l, s); quadAt(220, 20)(l, s); },
         [&](DrawList& l, Scene& s) { sky(l, s); quadAt(120, 20)(l, s); quadAt(220, 20)(l, s); quadAt(20, 20)(l, s); },
         {{25, 25}},
         {{200, 200}}},
        {"a clip moved",
         [&](DrawList& l, Scene& s) { quadAt(50, 50)(l, s); l.cmds.back().clip = {0, 0, 55, 300}; },
         [&](DrawList& l, Scene& s) { quadAt(50, 50)(l, s); l.cmds.back().clip = {0, 0, 65, 300}; },
         {{60, 60}},
         {{200, 200}}},
    };
    for (const Case& c : cases) {
        // A new scene and tracker per case keep one case's previous frame out of the next.
        Scene s;
        FrameDamage damage;
        DrawList first = Base(), second = Base();
        c.before(first, s);
        c.after(second, s);
        // With no earlier frame to compare, the whole frame is due; this call also stores the
        // baseline for the second list.
        EXPECT_EQ(damage.Next(first, kW, kH), (std::vector<IntRect>{IntRect{0, 0, kW, kH}})) << c.name << ": first frame";
        std::vector<IntRect> rects = damage.Next(second, kW, kH);
        for (Point p : c.redrawn) EXPECT_TRUE(Covers(rects, p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
        for (Point p : c.kept) EXPECT_FALSE(Covers(rects, p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
        EXPECT_LE(int(rects.size()), FrameDamage::kMaxRects) << c.name;
    }
}

TEST(FrameDamage, ChangedPixelsOfTheSameBitmapAreRedrawn) {
    Scene s;
    FrameDamage damage;
    DrawList l = Base();
    l.AddImage(s.a, TranslateMap(40, 40));
    damage.Next(l, kW, kH);
    EXPECT_TRUE(damage.Next(l, kW, kH).empty());
    s.a.At(3, 3) = 0xFFFFFFFF;
    // Reports just the one pixel, as the end coordinates are exclusive. Drawn at an offset of 40,
    // pixel (3, 3) lands on (43, 43).
    s.a.MarkChanged({3, 3, 4, 4});
    std::vector<IntRect> rects = damage.Next(l, kW, kH);
    EXPECT_TRUE(Covers(rects, 43, 43));
    EXPECT_FALSE(Covers(rects, 200, 200));
}

TEST(FrameDamage, EverythingIsRedrawnWhenThePreviousFrameCannotBeTrusted) {
    Scene s;
    const std::vector<IntRect> whole{IntRect{0, 0, kW, kH}};
    FrameDamage damage;
    DrawList l = Base();
    l.AddImage(s.a, TranslateMap(40, 40));
    damage.Next(l, kW, kH);
    EXPECT_EQ(damage.Next(l, kW + 1, kH), (std::vector<IntRect>{IntRect{0, 0, kW + 1, kH}})) << "a new size";
    damage.Reset();
    // List and size are the same as in the last call, which would otherwise give no rectangles.
    EXPECT_EQ(damage.Next(l, kW + 1, kH).size(), 1u) << "after a reset";
    // Without an opaque fill of the whole frame first, quads land on what was there.
    DrawList seeThrough;
    seeThrough.AddFill({0, 0, kW, kH}, 0x80000000);
    seeThrough.AddImage(s.a, TranslateMap(40, 40));
    damage.Next(seeThrough, kW, kH);
    // Even an identical list is redrawn whole here, since its half-transparent fill would blend
    // over the old pixels again.
    EXPECT_EQ(damage.Next(seeThrough, kW, kH), whole);
    // Changes over most of the frame are one pass over all of it.
    DrawList a = Base(), b = Base();
    // Each quad is 40 x 40 and moves 5 pixels right between the two lists.
    for (int i = 0; i < 12; ++i) {
        a.AddImage(s.a, TranslateMap(float(i * 33), float(i * 24)) * ScaleMap(2, 2));
        b.AddImage(s.a, TranslateMap(float(i * 33 + 5), float(i * 24)) * ScaleMap(2, 2));
    }
    damage.Next(a, kW, kH);
    std::vector<IntRect> rects = damage.Next(b, kW, kH);
    EXPECT_LE(int(rects.size()), FrameDamage::kMaxRects);
    // An offset of 2 falls in the 5-pixel strip that quad i leaves: quad 1 covers x from 33 before
    // and from 38 after, and the probe is at 35.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(Covers(rects, i * 33 + 2, i * 24 + 2)) << i;
}

} // namespace
