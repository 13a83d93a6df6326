/*
 * Plays the merge scene for its tests, partly by calling the scene's manager and partly by
 * injecting pointer events. A test picks a character, steps the world until the reels have dealt,
 * then takes a part or a decoy from the reels and drags it to a world point, often a box of the
 * current character. The reel and box helpers read live scene state through the manager, so they
 * need a loaded scene, and the boxes need a picked character as well.
 */
#pragma once
// The merge scene as the app loads it, with the child's moves: pick a
// character, wait for the reels, press a reel's picture and drag it.
#include <string>

#include <gtest/gtest.h>

#include "games/merge/mechine_slot.h"
#include "games/merge/merge_box.h"
#include "games/merge/merge_drag.h"
#include "games/merge/merge_item.h"
#include "games/merge/merge_scene_manger.h"
#include "games/merge/merge_select.h"
#include "games/merge/merge_spine_ctrl.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_rect.h"
#include "tests/support/game_scene.h"

namespace mergetest {

using namespace com::wrenlet::mirel::merger;

// Counts lines, not occurrences: a line that holds the fragment twice adds 1.
inline int LogCount(const engine::LogCapture& log, std::string_view fragment) {
    int n = 0;
    for (auto& line : log.Lines()) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

class MergeScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Load("MergeScene")) << game.Problems(); }

    MergeSceneManger& Manager() { return *MergeSceneManger::Instance(); }
    engine::InputSystem& Input() { return engine::InputSystem::Of(game.world); }
    MergeSelect& Select(int id) { return *Manager().mergeSelects[size_t(id)].Get(); }
    MechineSlot& Reel(int i) { return *Manager().mechineSlots[size_t(i)].Get(); }
    MergeSpineCtrl* Character() { return Manager().curMergeSpineCtrl.Get(); }

    // Picks a character and plays until the reels have stopped on the first turn.
    void PickAndSpin(int id = 0) {
        // The choice goes straight to the manager's click handler, with no pointer press.
        Manager().MergeSelecetClick(Select(id));
        WaitForResults();
    }
    void WaitForResults() {
        // A fatal assertion in a helper leaves only that helper, so after a timeout the calling
        // test still runs on.
        ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return ReelsStopped(); }, 12));
    }
    // Still reels are not enough, as they are also still before a spin. At least one shown item
    // must have an index of 0 or more, and the click lock must be off.
    bool ReelsStopped() {
        bool dealt = false;
        for (auto& s : Manager().mechineSlots) {
            if (s->Spinning()) return false;
            if (MergeItem* item = s->mergeItem.Get(); item && item->isShow && item->GetIndex() >= 0) dealt = true;
        }
        return dealt && !MergeItem::lockClick;
    }
    // An index of 0 or more marks a part and a negative one a decoy; the first match in reel order
    // wins. With no match the test is marked failed, and the first reel's item is returned so that
    // the reference has something to bind to.
    MergeItem& Winner() {
        for (auto& s : Manager().mechineSlots)
            if (s->mergeItem->GetIndex() >= 0) return *s->mergeItem.Get();
        ADD_FAILURE() << "no reel shows a part";
        return *Manager().mechineSlots[0]->mergeItem.Get();
    }
    MergeItem& Decoy() {
        for (auto& s : Manager().mechineSlots)
            if (s->mergeItem->GetIndex() < 0) return *s->mergeItem.Get();
        ADD_FAILURE() << "no reel shows a decoy";
        return *Manager().mechineSlots[0]->mergeItem.Get();
    }
    MergeBox& Box(const std::string& type) {
        for (MergeBox* b : Character()->GetObject().GetComponentsInChildren<MergeBox>())
            if (b->TypeName() == type) return *b;
        ADD_FAILURE() << "no box " << type;
        return *Character()->GetObject().GetComponentInChildren<MergeBox>();
    }
    // If all the boxes have the given type, this falls back to a box of that type.
    MergeBox& OtherBox(const std::string& type) {
        for (MergeBox* b : Character()->GetObject().GetComponentsInChildren<MergeBox>())
            if (b->TypeName() != type) return *b;
        return Box(type);
    }

    // The screen point at the centre of an interface object, and of a world point.
    engine::Vec2 ScreenOf(engine::Object& ui) {
        engine::UiNode node = engine::ResolveUiNode(ui, false);
        engine::Vec2 centre = node.toCanvas.Apply(node.rect.Center());
        // Canvas y runs up and design y runs down, hence the flip: a centre at canvas y 0 lands at
        // design y kDesignHeight.
        return Input().View().DesignToScreen({centre.x, engine::kDesignHeight - centre.y});
    }
    engine::Vec2 ScreenAt(engine::Vec3 world) { return Input().View().WorldToScreen(world.XY()); }

    engine::Object* Copy() { return game.world.FindIncludingInactive("MergeDrag"); }

    // Presses the picture, moves over a few frames to the world point and lets go.
    void DragTo(MergeItem& item, engine::Vec3 to, bool release = true) {
        // Both ends are fixed before the press, so anything that moves during the drag does not
        // bend the path.
        const engine::Vec2 a = ScreenOf(item.GetObject()), b = ScreenAt(to);
        Input().InjectPointerDown(a);
        testsupport::StepFrames(game.world, 1);
        // Ten equal moves with a frame after each: i = 3 is three tenths of the way, i = 10 is the
        // target.
        for (int i = 1; i <= 10; ++i) {
            Input().InjectPointerMove(a + (b - a) * (float(i) / 10.0f));
            testsupport::StepFrames(game.world, 1);
        }
        // Without release the pointer stays down at the target, so a test can look at the drag in
        // progress.
        if (!release) return;
        Input().InjectPointerUp(b);
        testsupport::StepFrames(game.world, 1);
    }
    engine::Vec3 Nowhere() { return {0, -2, 0}; }

    // Adds the plays under both suffixes, so a test need not know which one the clip was counted
    // under.
    int Sounds(const std::string& clip) { return game.sounds.Count(clip + "@SoundSub") + game.sounds.Count(clip + "@Sound"); }

    testsupport::GameScene game{"merge"};
};

} // namespace mergetest
