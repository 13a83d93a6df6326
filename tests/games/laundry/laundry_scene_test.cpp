// The laundry's scene as the app loads it, and what broken scene data does.
#include <fstream>
#include <sstream>

#include "games/laundry/ironing.h"
#include "games/laundry/laundry_manager.h"
#include "games/laundry/nhat_ao.h"
#include "toolkit/next_touch.h"
#include "tests/games/laundry/laundry_fixture.h"

namespace laundrytest {
namespace {

// Checks the scene data rather than one stage: the real scene must load cleanly and offer a
// garment together with its matching basket, and damaged copies must fail in a controlled way. A
// damaged copy is the real JSON text, altered and put into the game's files under the scene's path
// before Load is called. A reference to a missing object still loads and leaves the board
// playable, while a truncated file makes Load return false.
TEST_F(LaundryScene, LoadsWithoutAProblemAndMarksAGarmentAndItsBasket) {
    EXPECT_EQ(game.Problems(), "");
    ASSERT_NE(LaundryManager::Instance.Get(), nullptr);
    Run(0.5f);
    EXPECT_TRUE(toolkit::NextTouch::Ready(game.world).empty()) << "nothing to touch while the character says hello";
    // 0.5 + 2.6 = 3.1 s, just past the 3 s at which the clothes become touchable.
    Run(2.6f);
    const auto ready = toolkit::NextTouch::Ready(game.world);
    ASSERT_FALSE(ready.empty());
    engine::Object* garment = ready[0].item;
    ASSERT_NE(garment->GetComponent<NhatAo>(), nullptr);
    const std::string basket = garment->Tag() == "AoTrang" ? "Sorting/WhiteBasket" : "Sorting/ColourBasket";
    EXPECT_EQ(ready[0].target, Find(basket));
}

std::string SceneText() {
    std::ifstream in(testsupport::SourceDir() + "/content/games/laundry/scenes/laudryroom.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LaundryBrokenScene, AMissingGarmentOfTheBoardIsReportedAndTheOthersAreIroned) {
    engine::LogCapture logs;
    testsupport::GameScene game{"laundry"};
    std::string text = SceneText();
    const std::string ref = "\"Ironing/Waiting4\"";
    // Without this stop, a reference that is not found would make replace throw on npos.
    ASSERT_NE(text.find(ref), std::string::npos);
    text.replace(text.find(ref), ref.size(), "\"Ironing/NoSuchGarment\"");
    game.scenes.files.Put("scenes/laudryroom.json", text);
    ASSERT_TRUE(game.Load("laudryroom"));
    EXPECT_NE(game.Problems().find("NoSuchGarment"), std::string::npos) << game.Problems();
    game.world.Destroy(game.Find("Sorting"));
    game.Find("Ironing")->SetActive(true);
    testsupport::StepFrames(game.world, 2);
    EXPECT_TRUE(logs.Contains("Controllerla: a garment of the board is missing"));
    Controllerla* board = game.Find("Ironing/Board")->GetComponent<Controllerla>();
    // One of the four garments is missing, so three rounds finish the board. Waiting 1.9 s
    // outlasts the 1.8 s a garment needs to arrive, and calling Tiep stands in for the ironing.
    for (int i = 0; i < 3; ++i) {
        testsupport::StepFor(game.world, 1.9f);
        ASSERT_NE(board->dcchon.Get(), nullptr);
        board->Tiep();
    }
    EXPECT_TRUE(game.Find("Ending")->ActiveSelf()) << "three garments ironed, the ending comes";
}

TEST(LaundryBrokenScene, ASceneFileCutShortLoadsNothingAndSaysWhy) {
    engine::LogCapture logs;
    testsupport::GameScene game{"laundry"};
    const std::string text = SceneText();
    game.scenes.files.Put("scenes/laudryroom.json", text.substr(0, text.size() / 2));
    EXPECT_FALSE(game.Load("laudryroom"));
    EXPECT_NE(game.Problems(), "");
    EXPECT_EQ(game.Find("Sorting"), nullptr);
    // The world must still step after a failed load.
    testsupport::StepFrames(game.world, 2);
}

} // namespace
} // namespace laundrytest
