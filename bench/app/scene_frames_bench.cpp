// The colouring and dressing scenes in figures, next to the farm's stages:
// the mean cost of one frame's update and of drawing it while the child
// plays the scene's busiest way. Colouring: the finger crosses the whole
// picture every frame with the crayon (a full-board stroke and its texture
// update each frame). Dressing: a new piece of clothing every half second,
// each with its sparkle, reaction and, between tabs, the bar slide and the
// camera zoom. RoomDecor: a new category and a piece of furniture for it
// every half second, each with the panels sliding, the sparkle and the
// character's cheer, in a room that is furnished throughout.
#include <benchmark/benchmark.h>

#include "bench/app/bench_run.h"
#include "bench/app/frame_measure.h"
#include "games/dressup/menu_thay_do.h"
#include "games/dressup/nvc.h"
#include "games/roomdecor/decore_room_manager.h"
#include "toolkit/choice/group_item_controller.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"

using bench_app::BenchRun;

namespace {

// The scene opened through its host as a child opens it, settled for a moment.
bool OpenScene(benchmark::State& state, BenchRun& run, const char* scene, double settle) {
    engine::SetLogToStderr(false);
    std::string error;
    if (!run.Start(error) || !run.FramesUntilScene("home") || !run.Open(scene, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    run.Frames(settle);
    return true;
}

void BM_ColouringFrame(benchmark::State& state) {
    BenchRun run;
    if (!OpenScene(state, run, "Colouring", 1)) return;
    auto& input = engine::InputSystem::Of(run.World());
    input.InjectPointerDownAt({-3.2f, -3.5f});
    // Corner to corner and back, one crossing per frame. The picture may
    // complete meanwhile: the next one comes, and the strokes go on.
    bench_app::MeasureFrames(state, run, [&](int frame) {
        input.InjectPointerMoveAt(frame % 2 ? engine::Vec2{3.2f, 2.9f} : engine::Vec2{-3.2f, -3.5f});
    });
}
BENCHMARK(BM_ColouringFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);

void BM_DressingFrame(benchmark::State& state) {
    BenchRun run;
    if (!OpenScene(state, run, "Dressing", 1.5)) return;
    NVC* character = run.World().FindObjectOfType<NVC>();
    MenuThayDo* menu = run.World().FindObjectOfType<MenuThayDo>();
    if (!character || !menu) {
        state.SkipWithError("the dressing scene has no character or wardrobe");
        return;
    }
    bench_app::MeasureFrames(state, run, [&](int frame) {
        if (frame % 30 != 0) return;
        const int choice = frame / 30;
        menu->SelectBar(choice % 5);
        switch (choice % 5) {
        case 0: character->ChonAoQuan(choice % 3); break;
        case 1: character->ChonVayDai(choice % 8); break;
        case 2: character->ChonGiay(choice % 7); break;
        case 3: character->ChonDoiDau(choice % 2); break;
        default: character->ChonKinh(choice % 2); break;
        }
    });
}
BENCHMARK(BM_DressingFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);

void BM_RoomDecorFrame(benchmark::State& state) {
    BenchRun run;
    if (!OpenScene(state, run, "RoomDecor", 7)) return;
    DecoreRoomManager* room = DecoreRoomManager::instance.Get();
    if (!room || room->panelSubMenu.empty()) {
        state.SkipWithError("the room decoration scene has no controller or panels");
        return;
    }
    const int categories = int(room->panelSubMenu.size());
    bench_app::MeasureFrames(state, run, [&](int frame) {
        if (frame % 30 != 0) return;
        const int choice = frame / 30;
        const int category = choice % categories;
        room->MainItemClick(category);
        if (GroupItemController* place = room->GroupOf(category)) place->ChangleItem(choice % 4);
        room->ChoiceMade(choice % 4);
    });
}
BENCHMARK(BM_RoomDecorFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3);

} // namespace
