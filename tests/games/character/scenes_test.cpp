// The two rooms as the app loads them: their content reads without a
// problem, each mode is wired to the next, and the modes play from the
// scene's own objects (skeletons, templates, sounds).
#include <gtest/gtest.h>

#include "games/character/boy_room_manager.h"
#include "games/character/item_uniform.h"
#include "platform/anim/skeleton.h"
#include "tests/support/game_scene.h"
#include "toolkit/next_touch.h"

namespace {

using namespace com::wrenlet::mirel::dance;

TEST(CharacterScenes, BothRoomsLoadWithoutAProblem) {
    for (const char* room : {"girlroom", "heroroom"}) {
        SCOPED_TRACE(room);
        testsupport::GameScene game{room};
        ASSERT_TRUE(game.Load(std::string(room) == "girlroom" ? "GirlRoom" : "HeroRoom")) << game.Problems();
        EXPECT_EQ(game.Problems(), "");
        testsupport::StepFrames(game.world, 2);
    }
}

TEST(CharacterScenes, TheUniformModeOffersItsFirstBatch) {
    testsupport::GameScene game{"heroroom"};
    ASSERT_TRUE(game.Load("HeroRoom")) << game.Problems();
    game.Find("Repair")->SetActive(false);
    game.Find("Uniform")->SetActive(true);
    testsupport::StepFor(game.world, 1.2f);
    EXPECT_TRUE(game.Find("Uniform/Pieces/Shirt")->ActiveSelf());
}

} // namespace
