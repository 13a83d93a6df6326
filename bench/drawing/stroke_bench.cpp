// The drawing board's worst frame: the widest brush dragged across the whole
// board in one frame (corner to corner, the finger moving as far as it can
// between two frames), per tool, on the colouring scene's board (640 px a
// side) and on a larger one; then the texture update of that frame (only
// the rectangle the stroke touched is converted for drawing).
#include <vector>

#include <benchmark/benchmark.h>

#include "games/drawing/board_pixels.h"
#include "platform/render/pixel_texture.h"

namespace {

using drawing::Brush;
using engine::Color32;

constexpr int kColouringBoard = 640; // the colouring scene's pictures: 6.4 units at 100 px per unit
constexpr int kRadius = 45;          // the crayon and the eraser, the widest brushes there

struct Board {
    engine::PixelTexture board, cover;
    explicit Board(int size) : board(size, size, {255, 255, 255, 255}), cover(size, size, {30, 140, 220, 255}) {}
    drawing::PixelSpan Pixels() { return {board.MutablePixels().data(), board.Width(), board.Height()}; }
    drawing::ConstPixelSpan Cover() { return {cover.Pixels().data(), cover.Width(), cover.Height()}; }
};

void BM_WorstStroke(benchmark::State& state) {
    const int size = int(state.range(0));
    const MODE mode = MODE(state.range(1));
    Board b(size);
    const Brush brush{mode, kRadius, {0.9f, 0.2f, 0.2f, 1}};
    bool forth = true;
    long long pixels = 0;
    for (auto _ : state) {
        // Back and forth, so every stroke changes pixels the one before left.
        engine::Vec2 from = forth ? engine::Vec2{0, 0} : engine::Vec2{float(size), float(size)};
        engine::Vec2 to = forth ? engine::Vec2{float(size), float(size)} : engine::Vec2{0, 0};
        drawing::PixelRect box = drawing::Stroke(b.Pixels(), b.Cover(), from, to, brush);
        benchmark::DoNotOptimize(b.board.Pixels().data());
        pixels = box.Area();
        forth = !forth;
    }
    state.counters["pixels"] = double(pixels);
}
BENCHMARK(BM_WorstStroke)
    ->ArgsProduct({{kColouringBoard, 1024}, {int(MODE::TEXT), int(MODE::CO), int(MODE::BIGCO), int(MODE::DEL),
                                             int(MODE::YELLOWBOUND), int(MODE::INVISIONBOUND)}})
    ->Unit(benchmark::kMicrosecond);

// The frame's texture update: the stroke's box converted for drawing.
void BM_WorstStrokeUpload(benchmark::State& state) {
    const int size = int(state.range(0));
    Board b(size);
    b.board.DrawBitmap();
    drawing::PixelRect box = drawing::StrokeBox({0, 0}, {float(size), float(size)}, kRadius, size, size);
    for (auto _ : state) {
        b.board.MarkChanged(box.x, box.y, box.w, box.h);
        benchmark::DoNotOptimize(&b.board.DrawBitmap());
    }
    state.counters["pixels"] = double(box.Area());
}
BENCHMARK(BM_WorstStrokeUpload)->Arg(kColouringBoard)->Arg(1024)->Unit(benchmark::kMicrosecond);

// A still finger: what most frames of rubbing cost.
void BM_StillFinger(benchmark::State& state) {
    Board b(kColouringBoard);
    const Brush brush{MODE::TEXT, kRadius, {1, 1, 1, 1}};
    long long pixels = 0;
    for (auto _ : state) {
        pixels = drawing::Stroke(b.Pixels(), b.Cover(), {320, 320}, {320, 320}, brush).Area();
        benchmark::DoNotOptimize(b.board.Pixels().data());
    }
    state.counters["pixels"] = double(pixels);
}
BENCHMARK(BM_StillFinger)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
