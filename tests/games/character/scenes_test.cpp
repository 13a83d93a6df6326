// The two rooms as the app loads them: their content reads without a
// problem, each mode is wired to the next, and the modes play from the
// scene's own objects (skeletons, templates, sounds).
#include <gtest/gtest.h>

#include "games/character/boy_room_manager.h"
#include "games/character/item_uniform.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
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

// The rooms' files broken the way a hand edit breaks them: each says what is
// wrong (on loading or when the mode starts) and the first mode still plays.
TEST(CharacterScenes, BrokenRoomDataIsReportedAndTheFirstModeStillPlays) {
    struct Edit { const char* label; const char* scene; const char* from; const char* to; const char* expect; const char* mode; };
    const Edit edits[] = {
        {"girlroom", "GirlRoom", "\"Placing/Shelves/HatSpot\"\n", "\"Placing/Shelves/HatSpot\",\n\"Placing/Shelves/NoSpot\"\n",
         "targetActives[6] is missing", "Placing"},
        {"girlroom", "GirlRoom", "\"maxGroup\": [\n      2,\n      4\n     ]", "\"maxGroup\": [2]", "expects 3 groups and 2 counts",
         "Placing"},
        {"girlroom", "GirlRoom", "\"maxGroup\": [\n      2,", "\"maxGroup\": [\n      \"two\",", "maxGroup", "Placing"},
        {"heroroom", "HeroRoom", "\"methodMessage\": \"PlayFire\"", "\"methodMessage\": \"PlayFlood\"", "PlayFlood", "Repair"},
        {"heroroom", "HeroRoom", "\"nextMode\": \"Uniform\"", "\"nextMode\": \"Uniforms\"", "Uniforms", "Repair"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.to);
        testsupport::GameScene game{e.label};
        const std::string path = std::string("scenes/") + e.scene + ".json";
        std::string text, error;
        ASSERT_TRUE(game.scenes.files.Read(path, text, error)) << error;
        const size_t at = text.find(e.from);
        ASSERT_NE(at, std::string::npos) << "the room no longer holds the text this case edits";
        text.replace(at, std::string(e.from).size(), e.to);
        game.scenes.files.Put(path, text);
        engine::LogCapture logs;
        ASSERT_TRUE(game.Load(e.scene)) << game.Problems();
        testsupport::StepFor(game.world, 3);
        EXPECT_TRUE(game.Problems().find(e.expect) != std::string::npos || logs.Contains(e.expect))
            << "problems: " << game.Problems();
        ASSERT_NE(game.Find(e.mode), nullptr);
        EXPECT_TRUE(game.Find(e.mode)->ActiveInHierarchy());
        EXPECT_FALSE(toolkit::NextTouch::Ready(game.world).empty()) << "something is still offered to touch";
    }
}

} // namespace
