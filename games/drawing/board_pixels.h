#pragma once
// The pixel work of a drawing board, as plain code over RGBA8 pixel buffers
// (rows going up, as world y goes up): brush strokes, the stamp, and the
// sampled checks for "picture complete" and "board wiped". Nothing here
// knows about objects, frames or textures, so it is tested directly; the
// board component (draw_controller.h) owns the buffers and uploads what a
// call reports it touched.
//
// Values are bytes, and the thresholds are read on bytes the way the float
// values round (engine::ToByte): alpha "above 0.1" is 26 or more, "above
// 0.02" is 6 or more; the empty board (1, 1, 1, 0.002) and the erased value
// (0, 0, 0, 0.02) both stay at or under 0.02, so a wiped board counts as clear.
#include <optional>

#include "games/drawing/mode.h"
#include "platform/core/math.h"
#include "platform/render/color32.h"

namespace drawing {

using engine::Color;
using engine::Color32;
using engine::Vec2;

// Pixels with their lower-left corner at (x, y); empty when w or h is 0 or less.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    long long Area() const { return Empty() ? 0 : (long long)w * h; }
    constexpr bool operator==(const PixelRect&) const = default;
};

// A width x height buffer, row y starting at y * width.
struct PixelSpan {
    Color32* data = nullptr;
    int width = 0, height = 0;
    Color32& At(int x, int y) const { return data[(long long)y * width + x]; }
};
struct ConstPixelSpan {
    const Color32* data = nullptr;
    int width = 0, height = 0;
    ConstPixelSpan() = default;
    ConstPixelSpan(const Color32* d, int w, int h) : data(d), width(w), height(h) {}
    ConstPixelSpan(PixelSpan s) : data(s.data), width(s.width), height(s.height) {}
    const Color32& At(int x, int y) const { return data[(long long)y * width + x]; }
    bool SameSize(ConstPixelSpan o) const { return width == o.width && height == o.height; }
};

inline constexpr Color32 kBlank{255, 255, 255, 1};       // (1, 1, 1, 0.002): an empty board
inline constexpr Color32 kNothingToReveal{0, 0, 0, 1};   // (0, 0, 0, 0.002): the reveal where the cover is clear
inline constexpr Color32 kErased{0, 0, 0, 5};            // (0, 0, 0, 0.02)
inline constexpr Color32 kRimYellow{255, 235, 4, 255};   // the engine's standard yellow

// Brushes paint only pixels whose alpha is above 0.1, so paint stays inside the drawn shape.
constexpr bool Paintable(Color32 p) { return p.a >= 26; }
// The checks count pixels whose alpha is above 0.02.
constexpr bool Counted(Color32 p) { return p.a >= 6; }

// The two colour comparisons of the brushes: (r, g, b) closer than limit
// (alpha ignored), and a colour made more opaque (alpha + 0.5 when below 1).
bool SameColour(Color a, Color b, float limit = 0.1f);
Color FaceUp(Color c);

// The point of segment a-b nearest to p. A segment of no length (the first
// frame of a stroke, a finger held still) is the single point a.
Vec2 NearestPointStrict(Vec2 a, Vec2 b, Vec2 p);
// The brush falloff 360^(-0.01 - (distance / inRadius)^2.5), clamped to
// [0, 1]: about 0.943 at the centre, falling towards 0 and never reaching it.
// 0 for a radius of 0 or less.
double GaussFalloff(double distance, double inRadius);

struct Brush {
    MODE mode = MODE::CO;
    int radius = 30;                // R
    Color colour = Color::White();  // the brush colour, used as given
};

// The block a stroke from `from` to `to` (pixel points) reads and writes:
// the segment's bounds grown by R, clipped to a width x height board.
PixelRect StrokeBox(Vec2 from, Vec2 to, int radius, int width, int height);

// Applies one stroke segment to the board. Every pixel of the stroke box
// whose centre lies within r + 1 of the segment (r = 3 R for BIGCO, R
// otherwise) gets the mode's rule; a segment of no length acts on the disc
// around its point. TEXT reveals `cover`, which must be the board's size
// (otherwise nothing is done). ADDTEXT is not a stroke (see Stamp). Returns
// the box, which is what changed at most; empty when nothing could change.
PixelRect Stroke(PixelSpan board, ConstPixelSpan cover, Vec2 from, Vec2 to, const Brush& brush);

// Prints the stamp centred on (cx, cy) (its lower-left corner at cx - w / 2,
// cy - h / 2), keeping the board's pixel wherever the stamp's alpha is 0.
// The part of the stamp outside the board is cut off, on every side.
// Returns the rectangle written (empty when the stamp misses the board).
PixelRect Stamp(PixelSpan board, ConstPixelSpan stamp, int cx, int cy);

// The checks look at a grid of samples: x = 0, s, 2s, ... below the width
// with s = width / 10 (at least 1), and the same in y.
int SampleStep(int size);

// Samples where the cover is counted (alpha above 0.02), and among them
// those where the board differs from the cover (any byte). Complete when at
// most a tenth differ, also when nothing is counted. Boards and covers of
// different sizes are never complete.
struct FillCount {
    int counted = 0;
    int differing = 0;
    bool sizesDiffer = false;
    bool Complete() const { return !sizesDiffer && differing * 10 <= counted; }
};
FillCount CountFill(ConstPixelSpan board, ConstPixelSpan cover);

// No sample of the board is counted (alpha above 0.02).
bool IsClear(ConstPixelSpan board);

// The counted sample nearest to (x, y), the same grid as IsClear: where a
// board being wiped still shows. None when the board is clear.
std::optional<Vec2> NearestCounted(ConstPixelSpan board, Vec2 near);

// Where most of the picture is still to do: the sample row with the most
// samples that differ from the cover (the lowest such row on a tie), and
// the first and last differing sample of it. Empty (count 0) when nothing
// differs or the sizes differ.
struct RowToDo {
    int y = 0, x0 = 0, x1 = 0;
    int count = 0;
};
RowToDo MostToDo(ConstPixelSpan board, ConstPixelSpan cover);

} // namespace drawing
