#pragma once
// The living room (or the bedroom) as the app loads it, with a finger and
// the shortcuts its tests share: the objects by path, dragging an item to
// a place, holding a tool over a target for a number of physics steps.
#include <string>

#include <gtest/gtest.h>

#include "games/livingroom/room_steps.h"
#include "games/livingroom/tidy_toys.h"
#include "platform/core/object.h"
#include "tests/support/finger.h"
#include "tests/support/game_scene.h"

namespace roomstest {

class RoomScene : public ::testing::Test {
protected:
    explicit RoomScene(const std::string& label = "livingroom", const std::string& scene = "LivingRoom")
        : game(label), sceneName(scene) {}

    void SetUp() override {
        BoxViTriVat::tongsovat = 0;
        ASSERT_TRUE(game.Load(sceneName)) << game.Problems();
    }

    engine::Object* Find(const std::string& path) {
        engine::Object* o = game.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    engine::Vec2 At(const std::string& path) { return Find(path)->Position().XY(); }

    // Until the character has gone and the items take presses.
    void UntilTidying() { testsupport::StepFor(game.world, 6.0f); }

    // Drags an item by its middle to where another object is, and lets go.
    void DragTo(const std::string& item, engine::Vec2 to) { finger.Drag(At(item), to, 0.25f); }
    void DragTo(const std::string& item, const std::string& place) { DragTo(item, At(place)); }

    ThungDungDo* Bin() { return Find("TidyItems/Bin")->GetComponent<ThungDungDo>(); }
    Chuyenbuoc1* Switch() { return Chuyenbuoc1::Live(game.world); }

    testsupport::GameScene game;
    testsupport::Finger finger{game.world};
    std::string sceneName;
};

} // namespace roomstest
