// Laundry's scene as the app loads it: its content reads without a problem,
// its controller is there and marks the star, a tap on the star plays the
// scene's own clips, and the next button leaves through the loading screen.
#include <gtest/gtest.h>

#include "games/laundry/laundry_manager.h"
#include "platform/input/input_system.h"
#include "shell/home_buttons.h"
#include "shell/loading.h"
#include "tests/support/game_scene.h"
#include "toolkit/next_touch.h"

namespace {

class LaundryScene : public ::testing::Test {
protected:
    testsupport::GameScene game{"laundry"};
};

TEST_F(LaundryScene, LoadsWithoutAProblem) {
    ASSERT_TRUE(game.Load("laudryroom")) << game.Problems();
    EXPECT_EQ(game.Problems(), "");
    ASSERT_NE(LaundryManager::Instance.Get(), nullptr);
    EXPECT_EQ(&LaundryManager::Instance.Get()->GetObject(), game.Find("Laundry"));
    testsupport::StepFrames(game.world, 1);
    const auto ready = toolkit::NextTouch::Ready(game.world);
    ASSERT_EQ(ready.size(), 1u) << "the star is marked as the first touch";
    EXPECT_EQ(ready[0].item, game.Find("Star"));
}

TEST_F(LaundryScene, ATapOnTheStarPlaysTheScenesClips) {
    ASSERT_TRUE(game.Load("laudryroom")) << game.Problems();
    testsupport::StepFor(game.world, 0.5f);
    engine::InputSystem& input = engine::InputSystem::Of(game.world);
    const engine::Vec2 star = game.Find("Star")->Position().XY();
    input.InjectPointerDownAt(star);
    testsupport::StepFrames(game.world, 1);
    input.InjectPointerUpAt(star);
    testsupport::StepFrames(game.world, 2);
    EXPECT_EQ(game.sounds.Count("laundry_press@Loa1"), 1);
    EXPECT_EQ(game.sounds.Count("laundry_cheer@Loa1"), 1);
}

TEST_F(LaundryScene, NextLeavesThroughTheLoadingScreen) {
    ASSERT_TRUE(game.Load("laudryroom")) << game.Problems();
    engine::Object* overlay = game.Find("Canvas/Loading");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->ActiveSelf());
    game.Find("Canvas/Next")->GetComponent<Btnext>()->click();
    EXPECT_EQ(Loading::nameLv, "select"); // no ModeManager in this world: the button's own scene
    testsupport::StepFor(game.world, 0.3f);
    EXPECT_TRUE(overlay->ActiveSelf());
}

} // namespace
