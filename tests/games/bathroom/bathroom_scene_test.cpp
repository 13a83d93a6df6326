// The bathroom scene as the app loads it: its content reads without a
// problem, the teddy's sponge is the first thing marked, broken content
// is reported without a crash, and the next button leaves through the
// loading screen.
#include <gtest/gtest.h>

#include "games/bathroom/bathroom_manager.h"
#include "games/bathroom/tub.h"
#include "platform/core/log.h"
#include "shell/home_buttons.h"
#include "shell/loading.h"
#include "tests/games/bathroom/bathroom_play.h"
#include "toolkit/next_touch.h"

namespace {

TEST(BathroomScene, LoadsWithoutAProblemAndMarksTheTeddysSpongeOnceTheTeddyIsIn) {
    testsupport::GameScene game{"bathroom"};
    ASSERT_TRUE(game.Load("bathroom")) << game.Problems();
    EXPECT_EQ(game.Problems(), "");
    ASSERT_NE(BathroomManager::Instance.Get(), nullptr);
    EXPECT_TRUE(toolkit::NextTouch::Ready(game.world).empty());
    testsupport::StepFor(game.world, 1.6f);
    const auto ready = toolkit::NextTouch::Ready(game.world);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].item, game.Find("Tub/Teddy/Holder/SmallSponge"));
}

TEST(BathroomScene, ABrokenFoamTemplateIsReportedAndTheSpongeStillFoamsWithoutPatches) {
    testsupport::GameScene game{"bathroom"};
    engine::LogCapture log;
    game.scenes.files.Put("templates/GroundBot.json", "{\"template\": \"GroundBot\", \"root\": [");
    ASSERT_TRUE(game.Load("bathroom"));
    EXPECT_NE(game.Problems().find("GroundBot"), std::string::npos) << game.Problems();
    auto* sponge = game.Find("Tub/Sponge")->GetComponent<BotBien>();
    ASSERT_NE(sponge, nullptr);
    game.Find("Tub/Sponge")->SetActive(true);
    // The cleaner held on the sponge for the whole foaming.
    engine::Object* cleaner = game.Find("Tub/Bottle/NuocRua");
    cleaner->SetActive(true);
    cleaner->SetPosition(game.Find("Tub/Sponge")->Position() + engine::Vec3{0, 0.45f, 0});
    testsupport::StepFor(game.world, 3.2f);
    EXPECT_TRUE(sponge->checkPlay);
    EXPECT_TRUE(sponge->Patches().empty());
    EXPECT_TRUE(log.Contains("BotBien: the foam set holds 0 patches")) << "a clear line for the broken content";
    EXPECT_FALSE(game.Find("Tub/Shower")->ActiveSelf()) << "no patches: nothing to scrub, no shower by mistake";
}

TEST(BathroomScene, NextLeavesThroughTheLoadingScreen) {
    testsupport::GameScene game{"bathroom"};
    ASSERT_TRUE(game.Load("bathroom")) << game.Problems();
    engine::Object* overlay = game.Find("Canvas/Loading");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->ActiveSelf());
    game.Find("Canvas/Next")->GetComponent<Btnext>()->click();
    EXPECT_EQ(Loading::nameLv, "select"); // no ModeManager in this world: the button's own scene
    testsupport::StepFor(game.world, 0.3f);
    EXPECT_TRUE(overlay->ActiveSelf());
}

} // namespace
