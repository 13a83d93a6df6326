// Headless frames: 1,000 sprites (emoji, shapes and text, turned, scaled,
// some see-through) over a background, drawn by the CPU rasteriser with one
// thread and with the default pool, and by the GPU backend (drawn and read
// back, so the GPU's work is in the time); and the same scene's draw order
// alone.
#include <benchmark/benchmark.h>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/draw_order.h"
#include "platform/render/headless_target.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

using namespace engine;

namespace {

const char* kGlyphs[] = {"\xF0\x9F\x90\xB6", "\xF0\x9F\x9A\x97", "\xF0\x9F\x8C\xB1", "\xF0\x9F\x8D\x85",
                         "\xE2\xAD\x90",     "\xF0\x9F\xA6\x8B", "\xF0\x9F\xA7\xBA", "\xF0\x9F\x8C\xB8"};

void BuildScene(World& world, int count) {
    world.CreateScene("bench");
    world.CreateObject("Camera")->AddComponent<Camera>();
    auto* sky = world.CreateObject("Sky")->AddComponent<SpriteRenderer>();
    sky->sprite = Sprite::Shape(ShapeKind::Rectangle, {17, 10});
    sky->sprite.gradient = true;
    sky->sprite.gradientFrom = {0.75f, 0.9f, 1, 1};
    sky->sprite.gradientTo = {1, 1, 1, 1};
    sky->sortingLayer = "Background";
    Random rng(7);
    for (int i = 0; i < count; ++i) {
        Object* o = world.CreateObject("S");
        o->SetLocalPosition({rng.Range(-8.0f, 8.0f), rng.Range(-4.8f, 4.8f)});
        o->SetLocalRotation(rng.Range(-30.0f, 30.0f));
        o->SetLocalScale(rng.Range(0.7f, 1.3f));
        auto* r = o->AddComponent<SpriteRenderer>();
        int kind = i % 10;
        if (kind < 6) r->sprite = Sprite::Emoji(kGlyphs[i % 8], 1.2f);
        else if (kind < 8) r->sprite = Sprite::RoundedRect({1.4f, 1}, 0.3f, {rng.Value(), rng.Value(), rng.Value(), 1});
        else if (kind < 9) r->sprite = Sprite::Ellipse({1, 1}, {1, 0.8f, 0.2f, 1});
        else r->sprite = Sprite::Text("Mirel", 40);
        if (i % 7 == 0) r->color.a = 0.6f;
        r->sortingOrder = rng.Range(0, 10);
    }
}

// range(0): CPU threads (0: the default pool), or -1 for the GPU.
void BM_Frame1000Sprites(benchmark::State& state) {
    World world;
    BuildScene(world, 1000);
    Renderer renderer;
    bool gpu = state.range(0) < 0;
    HeadlessTarget target(HeadlessTarget::Options{1280, 768, gpu ? RenderBackend::Gpu : RenderBackend::Cpu,
                                                  gpu ? 0 : int(state.range(0))});
    renderer.Render(world, target); // art made once, outside the timing
    if (gpu && !target.DrewOnGpu()) {
        state.SkipWithError("no GL context");
        return;
    }
    // The camera steps to and fro, so every quad moves and every frame is drawn whole.
    Object* camera = Camera::MainOf(world) ? &Camera::MainOf(world)->GetObject() : nullptr;
    int frame = 0;
    for (auto _ : state) {
        if (camera) camera->SetLocalPosition({float(++frame % 2) * 0.01f, 0, 0});
        renderer.Render(world, target);
        benchmark::DoNotOptimize(target.Frame().Pixels().data());
    }
    state.counters["commands"] = renderer.LastStats().commands;
}
BENCHMARK(BM_Frame1000Sprites)->Arg(1)->Arg(0)->Arg(-1)->Unit(benchmark::kMillisecond);

void BM_DrawOrder1000Sprites(benchmark::State& state) {
    World world;
    BuildScene(world, 1000);
    for (auto _ : state) {
        WorldDrawOrder order = CollectDrawOrder(world);
        benchmark::DoNotOptimize(order.drawables.data());
    }
}
BENCHMARK(BM_DrawOrder1000Sprites)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
