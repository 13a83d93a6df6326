// What weak handles cost. Every object and component allocates a shared
// "gone" flag that its handles hold; the alternative weighed here is an
// index-plus-generation id in a slot table (SlotTable below exists only to
// compare, it is not the engine's). Figures to watch, not tests.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/core/world.h"

namespace {

constexpr int kCount = 4096;

struct Part : engine::Component {};

// ---- the engine's handles ----------------------------------------------

// A whole object life: made with two components, destroyed at the end of a
// frame. The three gone flags are part of this.
void ObjectLifecycle(benchmark::State& state) {
    engine::World world;
    world.CreateScene("bench");
    std::vector<engine::Object*> made(256);
    for (auto _ : state) {
        for (auto& o : made) {
            o = world.CreateObject("o");
            o->AddComponent<Part>();
            o->AddComponent<Part>();
        }
        for (auto* o : made) world.Destroy(o);
        world.Step(1 / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(made.size()));
}
BENCHMARK(ObjectLifecycle)->Unit(benchmark::kMicrosecond);

// The flag alone: what making and freeing one trackable thing costs.
void GoneFlagMakeAndFree(benchmark::State& state) {
    for (auto _ : state) {
        engine::Trackable t;
        benchmark::DoNotOptimize(&t);
    }
}
BENCHMARK(GoneFlagMakeAndFree);

struct LiveParts {
    engine::World world;
    std::vector<Part*> parts;
    LiveParts() {
        world.CreateScene("bench");
        for (int i = 0; i < kCount; ++i) parts.push_back(world.CreateObject("o")->AddComponent<Part>());
    }
};

void HandleGet(benchmark::State& state) {
    LiveParts live;
    std::vector<engine::Handle<Part>> handles(live.parts.begin(), live.parts.end());
    for (auto _ : state) {
        int n = 0;
        for (auto& h : handles) n += h.Get() != nullptr;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(HandleGet);

// Copying handles, as the frame does when it snapshots lists (activation,
// destroys, routines).
void HandleCopy(benchmark::State& state) {
    LiveParts live;
    for (auto _ : state) {
        std::vector<engine::Handle<Part>> handles(live.parts.begin(), live.parts.end());
        benchmark::DoNotOptimize(handles.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(HandleCopy);

// ---- the alternative: an index and a generation -------------------------

class SlotTable {
public:
    struct Id { uint32_t index = 0, generation = 0; };
    Id Acquire() {
        if (free.empty()) {
            generations.push_back(1);
            return {uint32_t(generations.size() - 1), 1};
        }
        uint32_t i = free.back();
        free.pop_back();
        return {i, generations[i]};
    }
    void Release(Id id) {
        ++generations[id.index];
        free.push_back(id.index);
    }
    bool Live(Id id) const { return generations[id.index] == id.generation; }

private:
    std::vector<uint32_t> generations;
    std::vector<uint32_t> free;
};

void SlotMakeAndFree(benchmark::State& state) {
    SlotTable table;
    for (auto _ : state) {
        SlotTable::Id id = table.Acquire();
        benchmark::DoNotOptimize(id);
        table.Release(id);
    }
}
BENCHMARK(SlotMakeAndFree);

struct SlotHandle {
    Part* ptr;
    SlotTable::Id id;
    Part* Get(const SlotTable& t) const { return t.Live(id) ? ptr : nullptr; }
};

void SlotHandleGet(benchmark::State& state) {
    LiveParts live;
    SlotTable table;
    std::vector<SlotHandle> handles;
    for (Part* p : live.parts) handles.push_back({p, table.Acquire()});
    for (auto _ : state) {
        int n = 0;
        for (auto& h : handles) n += h.Get(table) != nullptr;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(SlotHandleGet);

void SlotHandleCopy(benchmark::State& state) {
    LiveParts live;
    SlotTable table;
    std::vector<SlotTable::Id> ids;
    for (size_t i = 0; i < live.parts.size(); ++i) ids.push_back(table.Acquire());
    for (auto _ : state) {
        std::vector<SlotHandle> handles;
        handles.reserve(live.parts.size());
        for (size_t i = 0; i < live.parts.size(); ++i) handles.push_back({live.parts[i], ids[i]});
        benchmark::DoNotOptimize(handles.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(SlotHandleCopy);

} // namespace
