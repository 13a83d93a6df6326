// Cost of the animation phase of a frame: many wiggling state machines,
// many guide characters playing, and reading the guide's document.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/core/file_source.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

namespace {

using namespace engine;

// Built on first use and kept until the process ends, so the address given to SetFileSource
// outlives every world made here.
const FolderSource& Content() {
    static const FolderSource files(std::string(MIREL_SOURCE_DIR) + "/content/common");
    return files;
}

// A wiggle on a sprite: relative rotation and scale, an alpha pulse, a
// trigger to a shake and back by exit time.
const char* kWiggle = R"({
  "parameters": [{"name": "Shake", "type": "trigger"}],
  "states": [
    {"name": "Wiggle", "clip": {"duration": 1, "loop": true, "tracks": [
      {"property": "rotation", "relative": true, "curve": "smooth", "keys": [[0, -5], [0.5, 5], [1, -5]]},
      {"property": "scale", "relative": true, "curve": "smooth", "keys": [[0, 1], [0.5, 1.08], [1, 1]]},
      {"property": "alpha", "keys": [[0, 1], [0.5, 0.8], [1, 1]]}]}},
    {"name": "Shake", "clip": {"duration": 0.3, "tracks": [{"property": "position.x", "relative": true, "keys": [[0, 0], [0.1, 0.1], [0.2, -0.1], [0.3, 0]]}]}}
  ],
  "transitions": [{"from": "*", "to": "Shake", "conditions": [{"param": "Shake"}]}, {"from": "Shake", "to": "Wiggle", "exitTime": 1}]
})";

// Parsing and building happen before the timed loop, and all the animators are handed the same
// controller. An item is one animator for one frame: with Arg(1000), 60 iterations count as 60000
// items.
void BM_AnimatorFrame(benchmark::State& state) {
    World world;
    world.CreateScene("bench");
    AnimProblems problems;
    ControllerRef wiggle = AnimatorController::ReadText(kWiggle, problems);
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        Object* o = world.CreateObject("item");
        o->AddComponent<SpriteRenderer>()->sprite = Sprite::Emoji("🍎");
        Animator* a = o->AddComponent<Animator>();
        a->SetController(wiggle);
        animators.push_back(a);
    }
    size_t next = 0;
    for (auto _ : state) {
        // The index wraps round the list: with 1000 animators each is triggered again after 1000
        // frames, about 16.7 s of world time, long after its 0.3 s shake clip has run out.
        animators[next++ % animators.size()]->SetTrigger("Shake"); // one shake started per frame
        world.Step(1 / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(1000);

void BM_GuideSkeletonFrame(benchmark::State& state) {
    World world;
    world.CreateScene("bench");
    // Set before any Skeleton names its document, since that path is relative to the folder given
    // here.
    AnimationSystem::Of(world).Library().SetFileSource(&Content());
    const char* names[] = {"idle", "walk", "talk", "win"};
    for (int i = 0; i < state.range(0); ++i) {
        Skeleton* s = world.CreateObject("guide")->AddComponent<Skeleton>();
        s->skeleton = "skeletons/guide.json";
        // The index picks the clips in turn, so 100 guides play 25 each of idle, walk, talk and
        // win on track 0 and the step's cost is a mix of the four.
        s->PlayAnimation(0, names[i % 4], true);
    }
    for (auto _ : state) {
        world.Step(1 / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GuideSkeletonFrame)->Arg(100);

// The file is read once before the loop, so the timing covers turning its text into skeleton data
// and freeing the result, not disk access. The problem list is new in each pass, so messages from
// one parse do not pile up in the next.
void BM_ReadGuideDocument(benchmark::State& state) {
    std::string bytes, error;
    Content().Read("skeletons/guide.json", bytes, error);
    for (auto _ : state) {
        AnimProblems problems;
        SkeletonDataRef d = SkeletonData::ReadText(bytes, problems);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_ReadGuideDocument);

// Times the whole life of one guide: create, attach, start a clip, destroy. The world and its
// scene are made once, outside the loop.
void BM_BuildGuide(benchmark::State& state) {
    World world;
    world.CreateScene("bench");
    AnimationSystem::Of(world).Library().SetFileSource(&Content());
    for (auto _ : state) {
        Object* o = world.CreateObject("guide");
        Skeleton* s = o->AddComponent<Skeleton>();
        s->skeleton = "skeletons/guide.json"; // read once, then shared
        s->PlayAnimation(0, "idle", true);
        world.Destroy(o);
        // Zero seconds keeps animation time out of the figure; without this step, destroyed guides
        // would gather from one iteration to the next.
        world.Step(0); // the destroy takes effect
    }
}
BENCHMARK(BM_BuildGuide);

} // namespace

BENCHMARK_MAIN();
