// The board's pixel work on small buffers: stroke shapes and clipping, the
// per-mode rules, the alpha rule, the stamp at the edges, and the sampled
// checks. The stroke is also compared, pixel for pixel, with a plain
// reading of the rule (every pixel of the box measured against the segment).
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "games/drawing/board_pixels.h"
#include "platform/core/random.h"

namespace {

using namespace drawing;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

struct Buffer {
    int w, h;
    std::vector<Color32> px;
    Buffer(int w_, int h_, Color32 fill = kWhite) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
    PixelSpan Span() { return {px.data(), w, h}; }
    ConstPixelSpan Const() const { return {px.data(), w, h}; }
    Color32& At(int x, int y) { return px[size_t(y) * w + x]; }
    int Count(Color32 c) const {
        int n = 0;
        for (auto& p : px) n += p == c;
        return n;
    }
};

Brush Paint(MODE mode, int radius, Color colour = {1, 0, 0, 1}) { return {mode, radius, colour}; }

// The rule as written: every pixel of the stroke's box, its centre measured
// to the nearest point of the segment, the falloff from GaussFalloff.
void LiteralStroke(Buffer& board, const Buffer* cover, Vec2 from, Vec2 to, const Brush& b) {
    PixelRect box = StrokeBox(from, to, b.radius, board.w, board.h);
    const int r = b.mode == MODE::BIGCO ? 3 * b.radius : b.radius;
    const float reach = float(r + 1);
    const Color32 paint = engine::ToColor32(b.colour);
    auto same = [&](Color32 p) { return SameColour(engine::ToColor(p), b.colour); };
    auto paintWith = [](Color32& p, Color32 c) { if (p.a / 255.0f > 0.1f) p = c; };
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            Vec2 c{x + 0.5f, y + 0.5f};
            Vec2 q = NearestPointStrict(from, to, c);
            float dx = c.x - q.x, dy = c.y - q.y, d2 = dx * dx + dy * dy;
            if (d2 > reach * reach) continue;
            double g = GaussFalloff(std::sqrt(double(d2)), b.radius);
            Color32& p = board.At(x, y);
            switch (b.mode) {
            case MODE::TEXT: p = cover->px[size_t(y) * board.w + x].a != 0 ? cover->px[size_t(y) * board.w + x] : kNothingToReveal; break;
            case MODE::DEL: if (g > 0) p = kErased; break;
            case MODE::CO: case MODE::BIGCO: case MODE::SEVEL: if (g > 0) paintWith(p, paint); break;
            case MODE::YELLOWBOUND:
                if (g > 0) paintWith(p, (g < 0.05 && !same(p)) ? kRimYellow : paint);
                break;
            case MODE::INVISIONBOUND:
                if (!(g > 0)) break;
                if (same(p)) paintWith(p, engine::ToColor32(FaceUp(b.colour)));
                else if (g < 0.3) paintWith(p, engine::ToColor32({b.colour.r + 0.2f, b.colour.g + 0.2f, b.colour.b + 0.2f, 0.5f}));
                else if (g < 0.8) paintWith(p, engine::ToColor32({b.colour.r + 0.1f, b.colour.g + 0.1f, b.colour.b + 0.1f, 0.8f}));
                else paintWith(p, paint);
                break;
            case MODE::ADDTEXT: break;
            }
        }
}

// A board of mixed pixels: some see-through, some already red, some other colours.
Buffer Mixed(int w, int h, std::uint64_t seed) {
    engine::Random rng(seed);
    Buffer b(w, h);
    for (auto& p : b.px) {
        switch (rng.Range(0, 5)) {
        case 0: p = {0, 0, 0, std::uint8_t(rng.Range(0, 27))}; break; // around the alpha limit
        case 1: p = kRed; break;
        case 2: p = {255, 20, 20, 200}; break; // near red
        default: p = {std::uint8_t(rng.Range(0, 256)), std::uint8_t(rng.Range(0, 256)), 90, 255};
        }
    }
    return b;
}

TEST(BoardStroke, MatchesThePlainRuleForEveryModeAndShape) {
    const MODE modes[] = {MODE::TEXT, MODE::CO, MODE::BIGCO, MODE::DEL, MODE::SEVEL, MODE::YELLOWBOUND, MODE::INVISIONBOUND};
    engine::Random rng(7);
    for (MODE mode : modes)
        for (int i = 0; i < 60; ++i) {
            Buffer fast = Mixed(48, 40, 100 + i), literal = fast, cover = Mixed(48, 40, 900 + i);
            // Points inside, on and beyond the edges; still presses and long bands.
            Vec2 from{rng.Range(-20.0f, 68.0f), rng.Range(-20.0f, 60.0f)};
            Vec2 to = rng.Chance(0.25f) ? from : Vec2{rng.Range(-20.0f, 68.0f), rng.Range(-20.0f, 60.0f)};
            if (rng.Chance(0.3f)) from = {std::floor(from.x), std::floor(from.y)}, to = {std::floor(to.x), std::floor(to.y)};
            Brush b = Paint(mode, rng.Range(1, 14), {rng.Value(), rng.Value(), rng.Value(), 1});
            if (rng.Chance(0.3f)) b.colour = {1, 0, 0, 1};
            Stroke(fast.Span(), cover.Const(), from, to, b);
            LiteralStroke(literal, &cover, from, to, b);
            ASSERT_EQ(fast.px, literal.px) << "mode " << int(mode) << " case " << i << " from (" << from.x << ", "
                                           << from.y << ") to (" << to.x << ", " << to.y << ") R " << b.radius;
        }
}

TEST(BoardStroke, StillPressIsADiscCutToItsBox) {
    Buffer b(32, 32);
    PixelRect box = Stroke(b.Span(), {}, {16, 16}, {16, 16}, Paint(MODE::CO, 4));
    EXPECT_EQ(box, (PixelRect{12, 12, 8, 8}));
    EXPECT_EQ(b.At(12, 16), kRed);    // centre 3.5 away
    EXPECT_EQ(b.At(11, 16), kWhite);  // within R + 1, outside the box
    EXPECT_EQ(b.At(19, 19), kRed);    // corner of the box: 4.95 away, inside R + 1
    EXPECT_EQ(b.At(12, 12), kRed);
    EXPECT_EQ(b.Count(kRed), 64); // every box pixel is within R + 1 = 5
    // With a wider reach the cut is the box: BIGCO paints exactly the square.
    Buffer big(64, 64);
    Stroke(big.Span(), {}, {32, 32}, {32, 32}, Paint(MODE::BIGCO, 10));
    EXPECT_EQ(big.Count(kRed), 20 * 20);
    EXPECT_EQ(big.At(22, 32), kRed);
    EXPECT_EQ(big.At(21, 32), kWhite);
    // CO of the same radius leaves the square's corners.
    Buffer co(64, 64);
    Stroke(co.Span(), {}, {32, 32}, {32, 32}, Paint(MODE::CO, 10));
    EXPECT_EQ(co.At(22, 22), kWhite);
    EXPECT_EQ(co.At(22, 32), kRed);
}

TEST(BoardStroke, MovingFingerPaintsABandAlongItsPath) {
    Buffer b(80, 40);
    PixelRect box = Stroke(b.Span(), {}, {10, 20}, {70, 20}, Paint(MODE::CO, 5));
    EXPECT_EQ(box, (PixelRect{5, 15, 70, 10}));
    for (int x = 5; x < 75; ++x) EXPECT_EQ(b.At(x, 20), kRed) << x;
    EXPECT_EQ(b.At(40, 15), kRed);
    EXPECT_EQ(b.At(40, 25), kWhite); // outside the box
    // A diagonal band leaves the far corners of its box alone.
    Buffer d(80, 80);
    Stroke(d.Span(), {}, {10, 10}, {70, 70}, Paint(MODE::CO, 4));
    EXPECT_EQ(d.At(40, 40), kRed);
    EXPECT_EQ(d.At(70, 10), kWhite);
    EXPECT_EQ(d.At(10, 70), kWhite);
}

TEST(BoardStroke, StrokesLeavingTheBoardAreClipped) {
    struct Case { Vec2 from, to; PixelRect box; };
    const Case cases[] = {
        {{-3, 10}, {-3, 10}, {0, 6, 1, 8}},      // beyond the left edge
        {{30, 10}, {30, 10}, {26, 6, 6, 8}},     // right edge
        {{10, -2}, {10, 33}, {6, 0, 8, 32}},     // through bottom and top
        {{-40, -40}, {-30, -30}, {}},            // entirely outside
        {{100, 16}, {-100, 16}, {0, 12, 32, 8}}, // across, both ends outside
        {{1e30f, 16}, {1e30f, 16}, {}},          // far away
        {{8, 16}, {NAN, 16}, {}},                // a broken point: nothing, no crash
        {{8, 16}, {INFINITY, 16}, {}},
    };
    for (const Case& c : cases) {
        Buffer b(32, 32);
        PixelRect box = Stroke(b.Span(), {}, c.from, c.to, Paint(MODE::BIGCO, 4));
        EXPECT_EQ(box, c.box) << c.from.x << "," << c.from.y;
        EXPECT_EQ(b.Count(kRed), int(c.box.Area())) << "BIGCO fills exactly the clipped box";
    }
}

TEST(BoardStroke, BrushesNeverColourPixelsOfAlphaPointOneOrLess) {
    const MODE brushes[] = {MODE::CO, MODE::BIGCO, MODE::SEVEL, MODE::YELLOWBOUND, MODE::INVISIONBOUND};
    for (MODE mode : brushes) {
        Buffer b(16, 16, {10, 20, 30, 25}); // 25/255 is just under 0.1
        b.At(8, 8) = {10, 20, 30, 26};      // just over
        Stroke(b.Span(), {}, {8, 8}, {8, 8}, Paint(mode, 6, {0, 0, 1, 1}));
        EXPECT_EQ(b.Count({10, 20, 30, 25}), 16 * 16 - 1) << int(mode);
        EXPECT_NE(b.At(8, 8), (Color32{10, 20, 30, 26})) << int(mode);
    }
    // Reveal and eraser do not look at the board's alpha.
    Buffer e(16, 16, {10, 20, 30, 0});
    Stroke(e.Span(), {}, {8, 8}, {8, 8}, Paint(MODE::DEL, 3));
    EXPECT_EQ(e.At(8, 8), kErased);
}

TEST(BoardStroke, RevealCopiesTheCoverOrLeavesNothingWhereItIsClear) {
    Buffer board(16, 16), cover(16, 16, {0, 200, 0, 255});
    cover.At(8, 8) = {9, 9, 9, 0};
    cover.At(9, 8) = {9, 9, 9, 1};
    Stroke(board.Span(), cover.Const(), {8, 8}, {8, 8}, Paint(MODE::TEXT, 3));
    EXPECT_EQ(board.At(7, 8), (Color32{0, 200, 0, 255}));
    EXPECT_EQ(board.At(8, 8), kNothingToReveal);
    EXPECT_EQ(board.At(9, 8), (Color32{9, 9, 9, 1}));
    // No cover, or one of another size: nothing is revealed.
    Buffer small(8, 8);
    for (ConstPixelSpan c : {ConstPixelSpan{}, small.Const()}) {
        Buffer b(16, 16);
        EXPECT_TRUE(Stroke(b.Span(), c, {8, 8}, {8, 8}, Paint(MODE::TEXT, 3)).Empty());
        EXPECT_EQ(b.Count(kWhite), 256);
    }
}

TEST(BoardStroke, YellowRimKeepsPixelsAlreadyInTheBrushColour) {
    const int R = 20;
    Buffer b(64, 8);
    b.At(32 + 18, 4) = kRed; // in the rim, already red
    Stroke(b.Span(), {}, {32, 4}, {32, 4}, Paint(MODE::YELLOWBOUND, R));
    EXPECT_EQ(b.At(32, 4), kRed);             // centre
    EXPECT_EQ(b.At(32 + 12, 4), kRed);        // 12.5 px: g above 0.05
    EXPECT_EQ(b.At(32 + 17, 4), kRimYellow);  // 17.5 px: g below 0.05
    EXPECT_EQ(b.At(32 + 18, 4), kRed);
}

TEST(BoardStroke, SoftRimLightensInTwoRings) {
    const int R = 40;
    Buffer b(128, 4);
    b.At(64 - 2, 2) = {0, 0, 255, 255}; // the brush colour already
    Stroke(b.Span(), {}, {64, 2}, {64, 2}, Paint(MODE::INVISIONBOUND, R, {0, 0, 1, 1}));
    EXPECT_EQ(b.At(64 + 4, 2), (Color32{0, 0, 255, 255}));   // 0.11 R: full colour
    EXPECT_EQ(b.At(64 + 14, 2), (Color32{26, 26, 255, 204})); // 0.36 R: +0.1, alpha 0.8
    EXPECT_EQ(b.At(64 + 30, 2), (Color32{51, 51, 255, 128})); // 0.76 R: +0.2, alpha 0.5
    EXPECT_EQ(b.At(64 - 2, 2), (Color32{0, 0, 255, 255}));   // already blue: made more opaque, stays 1
}

TEST(BoardGeometry, NearestPointAndFalloff) {
    // A segment of no length is its start point (no division by zero).
    EXPECT_EQ(NearestPointStrict({3, 4}, {3, 4}, {10, 10}), (Vec2{3, 4}));
    EXPECT_EQ(NearestPointStrict({0, 0}, {10, 0}, {4, 7}), (Vec2{4, 0}));
    EXPECT_EQ(NearestPointStrict({0, 0}, {10, 0}, {-4, 7}), (Vec2{0, 0}));
    EXPECT_EQ(NearestPointStrict({0, 0}, {10, 0}, {14, 7}), (Vec2{10, 0}));
    EXPECT_NEAR(GaussFalloff(0, 30), 0.943, 0.001);
    EXPECT_NEAR(GaussFalloff(0.757 * 30, 30), 0.05, 0.001);
    EXPECT_GT(GaussFalloff(91, 30), 0);
    EXPECT_EQ(GaussFalloff(5, 0), 0);
}

TEST(BoardStamp, PrintsCentredAndCutAtEveryEdge) {
    Buffer stamp(6, 4, kRed);
    stamp.At(0, 0) = {1, 2, 3, 0}; // see-through corner keeps the board
    struct Case { int cx, cy; PixelRect written; };
    const Case cases[] = {
        {10, 10, {7, 8, 6, 4}},
        {1, 10, {0, 8, 4, 4}},    // left
        {18, 10, {15, 8, 5, 4}},  // right
        {10, 0, {7, 0, 6, 2}},    // bottom
        {10, 19, {7, 17, 6, 3}},  // top
        {-5, 10, {}}, {40, 10, {}}, {10, -9, {}}, {10, 60, {}}, // off the board
    };
    for (const Case& c : cases) {
        Buffer board(20, 20);
        PixelRect done = Stamp(board.Span(), stamp.Const(), c.cx, c.cy);
        EXPECT_EQ(done, c.written) << c.cx << "," << c.cy;
        // Each written pixel is the stamp's pixel at the unclipped place.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                int sx = x - (c.cx - 3), sy = y - (c.cy - 2);
                bool inStamp = sx >= 0 && sx < 6 && sy >= 0 && sy < 4;
                Color32 want = inStamp && stamp.At(sx, sy).a != 0 ? stamp.At(sx, sy) : kWhite;
                ASSERT_EQ(board.At(x, y), want) << c.cx << "," << c.cy << " at " << x << "," << y;
            }
    }
}

TEST(BoardChecks, FillCountsSampledCoverPixels) {
    struct Case { int w, h, differing; bool complete; };
    const Case cases[] = {
        {100, 100, 10, true},  // exactly a tenth of 100 samples
        {100, 100, 11, false},
        {100, 100, 0, true},
        {15, 30, 15, true},    // step 1 across: 15 x 10 = 150 samples
        {15, 30, 16, false},
        {4, 3, 1, true},       // under 10 pixels a side: every pixel is a sample
        {4, 3, 2, false},
    };
    for (const Case& c : cases) {
        Buffer cover(c.w, c.h, kRed), board = cover;
        const int sx = SampleStep(c.w), sy = SampleStep(c.h);
        int changed = 0;
        for (int y = 0; y < c.h && changed < c.differing; y += sy)
            for (int x = 0; x < c.w && changed < c.differing; x += sx) board.At(x, y) = kWhite, ++changed;
        FillCount n = CountFill(board.Const(), cover.Const());
        EXPECT_EQ(n.counted, ((c.w + sx - 1) / sx) * ((c.h + sy - 1) / sy)) << c.w << "x" << c.h;
        EXPECT_EQ(n.differing, c.differing);
        EXPECT_EQ(n.Complete(), c.complete) << c.w << "x" << c.h << " " << c.differing;
    }
    // Pixels between samples do not count; a cover with nothing opaque is complete at once.
    Buffer cover(100, 100, kRed), board = cover;
    board.At(5, 5) = kWhite;
    EXPECT_EQ(CountFill(board.Const(), cover.Const()).differing, 0);
    Buffer clearCover(100, 100, {0, 0, 0, 5});
    EXPECT_TRUE(CountFill(Buffer(100, 100).Const(), clearCover.Const()).Complete());
    // A cover of another size never completes.
    EXPECT_FALSE(CountFill(Buffer(100, 100).Const(), Buffer(50, 100).Const()).Complete());
    EXPECT_FALSE(CountFill(Buffer(100, 100).Const(), ConstPixelSpan{}).Complete());
}

TEST(BoardChecks, MostToDoIsTheRowWithTheMostDifferingSamples) {
    Buffer cover(100, 100, kRed), board = cover;
    EXPECT_EQ(MostToDo(board.Const(), cover.Const()).count, 0);
    for (int x : {20, 30, 70}) board.At(x, 40) = kWhite; // three on row 40
    for (int x : {10, 90}) board.At(x, 80) = kWhite;     // two on row 80
    board.At(15, 40) = kWhite;                           // between samples: not seen
    RowToDo row = MostToDo(board.Const(), cover.Const());
    EXPECT_EQ(row.y, 40);
    EXPECT_EQ(row.x0, 20);
    EXPECT_EQ(row.x1, 70);
    EXPECT_EQ(row.count, 3);
    EXPECT_EQ(MostToDo(board.Const(), Buffer(50, 100).Const()).count, 0);
}

TEST(BoardChecks, ClearWhenNoSampleShows) {
    Buffer b(30, 30, kErased);
    EXPECT_TRUE(IsClear(b.Const()));
    b.At(3, 3) = kBlank;
    EXPECT_TRUE(IsClear(b.Const()));
    b.At(4, 3) = {0, 0, 0, 6}; // between samples (step 3)
    EXPECT_TRUE(IsClear(b.Const()));
    b.At(3, 6) = {0, 0, 0, 6};
    EXPECT_FALSE(IsClear(b.Const()));
}

} // namespace
