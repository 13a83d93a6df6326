// The dressing scene as the content gives it: it loads without a problem,
// the open category's tab wears its ring, a wardrobe button puts its piece
// on with the press sound, a sparkle and the character's voice, and a
// character whose scene lacks its default dress still comes up (with a log
// line) and dresses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "games/dressup/nvc.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/ui_button.h"
#include "tests/support/game_scene.h"

namespace {

TEST(DressingScene, ButtonsDressTheCharacterWithSoundAndSparkle) {
    testsupport::GameScene game("dressing");
    ASSERT_TRUE(game.Load("Dressing")) << game.Problems();
    EXPECT_EQ(game.Problems(), "");
    testsupport::StepFor(game.world, 1.2f);
    NVC* character = game.world.FindObjectOfType<NVC>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->Worn(NVC::Group::LongDress), NVC::kDefaultDress);
    auto ringed = [&] {
        std::string tabs;
        for (int i = 0; i < 7; ++i)
            if (game.Find("Canvas/Wardrobe/BarMenu/Tab" + std::to_string(i) + "/Chosen")->ActiveSelf()) tabs += std::to_string(i);
        return tabs;
    };
    EXPECT_EQ(ringed(), "0") << "the tab of the shown bar wears the ring";

    game.Find("Canvas/Wardrobe/BarMenu/Tab1")->GetComponent<engine::UiButton>()->Click();
    testsupport::StepFor(game.world, 0.5f);
    EXPECT_EQ(ringed(), "1");
    game.sounds.Clear();
    game.Find("Canvas/Wardrobe/Bar1/Item3")->GetComponent<engine::UiButton>()->Click();
    testsupport::StepFrames(game.world, 2);
    EXPECT_EQ(character->Worn(NVC::Group::LongDress), 3);
    EXPECT_EQ(engine::Prefs().GetInt("idVayDai", -1), 3);
    EXPECT_EQ(game.sounds.Count("dressing_pop@Loa1"), 1);
    EXPECT_EQ(game.sounds.Count("dressing_talk@Loa2"), 1);
    EXPECT_NE(game.world.Find("Sparkle"), nullptr);
    testsupport::StepFor(game.world, 1.1f);
    EXPECT_EQ(game.sounds.Count("dressing_laugh@Loa3"), 1);
}

TEST(DressingScene, ACharacterWithoutItsDefaultDressStillComesUp) {
    testsupport::GameScene game("dressing");
    // The shared character with its dresses cut to five.
    std::string bytes, error;
    ASSERT_TRUE(game.scenes.files.Read("templates/MainCharacter.json", bytes, error)) << error;
    nlohmann::json tpl = nlohmann::json::parse(bytes, nullptr, true, true);
    for (auto& component : tpl["root"]["components"])
        if (component["type"] == "NVC")
            while (component["vayDai"].size() > 5) component["vayDai"].erase(component["vayDai"].size() - 1);
    bytes = tpl.dump();
    game.scenes.files.Put("templates/MainCharacter.json", bytes);
    engine::LogCapture logs;
    ASSERT_TRUE(game.Load("Dressing")) << game.Problems();
    testsupport::StepFor(game.world, 0.5f);
    NVC* character = game.world.FindObjectOfType<NVC>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->vayDai.size(), 5u);
    EXPECT_TRUE(logs.Contains("has no default long dress 9"));
    EXPECT_EQ(character->Worn(NVC::Group::LongDress), NVC::kNone);
    character->ChonVayDai(2);
    EXPECT_EQ(character->Worn(NVC::Group::LongDress), 2);
    character->ChonVayDai(7); // a button of this scene the character cannot follow
    EXPECT_TRUE(logs.Contains("no long dress 7; ignored"));
    EXPECT_EQ(character->Worn(NVC::Group::LongDress), 2);
}

} // namespace
