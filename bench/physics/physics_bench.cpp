// Cost of one physics step with a scene of 1,000 contact areas, and of a
// press's hit test over them. Run by hand: bench_physics.
#include <benchmark/benchmark.h>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/sweep_and_prune.h"

namespace {

// Counts contacts so the events cannot be optimised away.
class Counter : public engine::Component {
public:
    long long stays = 0;
    void OnContactStay(engine::ContactArea&) override { ++stays; }
};

enum class Layout { Scatter, Column };

// n areas (half boxes, half circles) of 0.2-0.5 units over the 16.67 x 10
// screen, or stacked in one narrow column.
void Fill(engine::World& world, int n, Layout layout, std::vector<engine::Object*>& out) {
    engine::Random random(42);
    for (int i = 0; i < n; ++i) {
        engine::Object* o = world.CreateObject("Area");
        float x = layout == Layout::Scatter ? random.Range(-8.3f, 8.3f) : random.Range(-0.2f, 0.2f);
        float y = layout == Layout::Scatter ? random.Range(-5.0f, 5.0f) : random.Range(-50.0f, 50.0f);
        o->SetLocalPosition({x, y});
        o->SetLocalRotation(random.Range(0.0f, 90.0f));
        if (i % 2 == 0) o->AddComponent<engine::BoxArea>()->size = {random.Range(0.2f, 0.5f), random.Range(0.2f, 0.5f)};
        else o->AddComponent<engine::CircleArea>()->radius = random.Range(0.1f, 0.25f);
        o->AddComponent<Counter>();
        out.push_back(o);
    }
}

void RunSteps(benchmark::State& state, Layout layout, bool moving) {
    engine::World world;
    world.CreateScene("Bench");
    std::vector<engine::Object*> objects;
    Fill(world, int(state.range(0)), layout, objects);
    world.Step(0.02f); // first contacts
    float t = 0;
    for (auto _ : state) {
        if (moving) {
            t += 0.02f;
            for (size_t i = 0; i < objects.size(); i += 2) { // half of them drift
                engine::Vec3 p = objects[i]->LocalPosition();
                objects[i]->SetLocalPosition({p.x + 0.01f * ((i / 2) % 2 ? 1 : -1), p.y});
            }
        }
        world.Step(0.02f); // exactly one physics step
    }
    state.counters["contacts"] = double(engine::PhysicsSystem::Of(world).ContactCount());
}

// The same objects with their areas switched off: what the frame costs
// without contacts, to read the others against.
void BM_StepAreasOff(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    std::vector<engine::Object*> objects;
    Fill(world, int(state.range(0)), Layout::Scatter, objects);
    for (auto* o : objects) o->GetComponent<engine::ContactArea>()->SetEnabled(false);
    for (auto _ : state) world.Step(0.02f);
}

void BM_StepStaticScatter(benchmark::State& s) { RunSteps(s, Layout::Scatter, false); }
void BM_StepMovingScatter(benchmark::State& s) { RunSteps(s, Layout::Scatter, true); }
void BM_StepColumn(benchmark::State& s) { RunSteps(s, Layout::Column, false); }

// The broad phase alone against testing every pair of bounds.
std::vector<engine::Rect> ScatteredBounds(int n) {
    engine::Random random(42);
    std::vector<engine::Rect> out;
    for (int i = 0; i < n; ++i) out.push_back({random.Range(-8.3f, 8.3f), random.Range(-5.0f, 5.0f), 0.5f, 0.5f});
    return out;
}

void BM_BroadPhaseSweep(benchmark::State& state) {
    auto bounds = ScatteredBounds(int(state.range(0)));
    engine::SweepAndPrune sap;
    std::vector<std::pair<int, int>> pairs;
    for (auto _ : state) {
        sap.FindPairs(bounds, pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
}

void BM_BroadPhaseAllPairs(benchmark::State& state) {
    auto bounds = ScatteredBounds(int(state.range(0)));
    std::vector<std::pair<int, int>> pairs;
    for (auto _ : state) {
        pairs.clear();
        for (int i = 0; i < int(bounds.size()); ++i)
            for (int j = i + 1; j < int(bounds.size()); ++j)
                if (bounds[i].Overlaps(bounds[j])) pairs.emplace_back(i, j);
        benchmark::DoNotOptimize(pairs.data());
    }
}

void BM_OverlapPoint(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    std::vector<engine::Object*> objects;
    Fill(world, int(state.range(0)), Layout::Scatter, objects);
    auto& physics = engine::PhysicsSystem::Of(world);
    engine::Random random(3);
    for (auto _ : state) {
        auto hits = physics.OverlapPoint({random.Range(-8.0f, 8.0f), random.Range(-5.0f, 5.0f)});
        benchmark::DoNotOptimize(hits.data());
    }
}

BENCHMARK(BM_StepAreasOff)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepStaticScatter)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepMovingScatter)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepColumn)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BroadPhaseSweep)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BroadPhaseAllPairs)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapPoint)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
