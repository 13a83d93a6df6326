// The stored keys behind SaveUltil, OneTime and CheckSceneLocalLoad.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/core/log.h"

#include "platform/prefs/prefs.h"
#include "shell/check_scene_local_load.h"
#include "shell/one_time.h"
#include "shell/save_ultil.h"
#include "shell/scene_names.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;

namespace {

class SaveUltilTest : public ::testing::Test {
protected:
    ShellWorld w; // preferences in memory, run state reset
};

// A group without a choice reads as -1, which keeps it apart from a stored selection of 0.
TEST_F(SaveUltilTest, DefaultsOfAFreshInstall) {
    EXPECT_EQ(SaveUltil::GetCountOpen(), 0);
    EXPECT_EQ(SaveUltil::HelpCounter(), 3);
    EXPECT_FALSE(SaveUltil::AutoShowPanel());
    EXPECT_EQ(SaveUltil::GetSelected("GroupItem_Hats"), -1);
    EXPECT_FALSE(SaveUltil::CheckRewardItem("hat3"));
    EXPECT_FALSE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("FarmScene"));
}

// Stored names must not change, or players would lose what they have saved. The values are
// therefore read straight from the preferences, without SaveUltil in between. Reward items and
// groups use their own name as the whole key, while local scenes get a prefix.
TEST_F(SaveUltilTest, KeysAreWrittenUnderTheirStoredNames) {
    SaveUltil::SetSceneRemoteIsLocalLoad("FarmScene");
    SaveUltil::SetRewardItem("hat3");
    SaveUltil::SaveSeleted("GroupItem_Hats", 4);
    SaveUltil::SetHelpCounter(5);
    SaveUltil::MarkAutoShowPanel();
    SaveUltil::SetCountOpen();
    struct { const char* key; int value; } cases[] = {
        {"SetSceneRemoteIsLocalLoadFarmScene", 1},
        {"hat3", 1},
        {"GroupItem_Hats", 4},
        {"HelpCounter", 5},
        {"AutoShowPanel", 1},
        {"GameOpen", 1},
    };
    // The default of -99 matches none of the expected values, so a key that was never written
    // fails the check.
    for (auto& c : cases) EXPECT_EQ(engine::Prefs().GetInt(c.key, -99), c.value) << c.key;
}

TEST_F(SaveUltilTest, AStoredHelpCounterThatCannotBeACountReadsAsThreeWithAWarning) {
    // store is a function because the cases write different types under the same key: whole
    // numbers, a text and a fraction.
    struct Case { const char* what; std::function<void()> store; int read; bool warned; };
    // Zero is a real count and must be kept without a warning. Only a negative number or a value
    // of another type falls back to 3.
    const Case cases[] = {
        {"zero left", [] { engine::Prefs().SetInt("HelpCounter", 0); }, 0, false},
        {"five left", [] { engine::Prefs().SetInt("HelpCounter", 5); }, 5, false},
        {"negative", [] { engine::Prefs().SetInt("HelpCounter", -2); }, 3, true},
        {"the smallest int", [] { engine::Prefs().SetInt("HelpCounter", INT_MIN); }, 3, true},
        {"a text", [] { engine::Prefs().SetString("HelpCounter", "lots"); }, 3, true},
        {"a fraction", [] { engine::Prefs().SetFloat("HelpCounter", 2.5f); }, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        // The capture begins after the value is stored, so only what the read itself logs is
        // counted.
        engine::LogCapture logs;
        EXPECT_EQ(SaveUltil::HelpCounter(), c.read);
        EXPECT_EQ(logs.Contains("\"HelpCounter\""), c.warned);
    }
}

TEST_F(SaveUltilTest, RewardAndLocalLoadAreTrueOnlyForExactlyOne) {
    // 2 and -1 would pass a test for "not zero", so these values pin the comparison to exactly 1.
    for (int stored : {0, 2, -1}) {
        engine::Prefs().SetInt("hat3", stored);
        engine::Prefs().SetInt("SetSceneRemoteIsLocalLoadKitChen", stored);
        EXPECT_FALSE(SaveUltil::CheckRewardItem("hat3")) << stored;
        EXPECT_FALSE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("KitChen")) << stored;
    }
    engine::Prefs().SetInt("hat3", 1);
    EXPECT_TRUE(SaveUltil::CheckRewardItem("hat3"));
}

// The stored keys are compared as a complete list, so a scene too many fails just as a missing one
// does.
TEST_F(SaveUltilTest, OfflineMapRecordsExactlyTheThirteenScenes) {
    SaveUltil::UnlockOfflineMap();
    std::vector<std::string> recorded;
    // The prefix is 25 characters long, so "SetSceneRemoteIsLocalLoadFarmScene" leaves
    // "FarmScene". The names stay in the order Keys() gives them and are compared with a sorted
    // list, so the check relies on sorted keys.
    for (auto& key : engine::Prefs().Keys())
        if (key.rfind("SetSceneRemoteIsLocalLoad", 0) == 0) recorded.push_back(key.substr(25));
    std::vector<std::string> expected(SceneNames::OfflineMap.begin(), SceneNames::OfflineMap.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(recorded, expected);
    EXPECT_TRUE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("offlineScene"));
    EXPECT_FALSE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("SceneRemote"));
}

// An empty name would otherwise be stored under the bare prefix, a key that belongs to no scene.
TEST_F(SaveUltilTest, AnEmptySceneNameIsNotRecorded) {
    engine::LogCapture log;
    SaveUltil::SetSceneRemoteIsLocalLoad("");
    EXPECT_FALSE(engine::Prefs().HasKey("SetSceneRemoteIsLocalLoad"));
    EXPECT_TRUE(log.Contains("no scene name"));
}

// A text where the count should be is taken as no launches yet, so this launch becomes number 1.
TEST_F(SaveUltilTest, ABrokenLaunchCountStartsAgainFromOne) {
    engine::Prefs().SetString("GameOpen", "five");
    SaveUltil::SetCountOpen();
    EXPECT_EQ(SaveUltil::GetCountOpen(), 1);
}

// The count goes from 4 to 5, stays there for a second OneTime, and reaches 6 after ResetRunState.
// That call forgets that the run was counted but leaves the stored number alone.
TEST_F(SaveUltilTest, OneTimeCountsEachLaunchOnce) {
    engine::Prefs().SetInt("GameOpen", 4);
    w.world.CreateScene("boot");
    w.world.CreateObject("Launch")->AddComponent<OneTime>();
    w.Frames(1);
    EXPECT_EQ(SaveUltil::GetCountOpen(), 5);
    // The first scene opened again in the same run does not count again.
    w.world.CreateObject("Launch again")->AddComponent<OneTime>();
    w.Frames(1);
    EXPECT_EQ(SaveUltil::GetCountOpen(), 5);
    // A new run does.
    SaveUltil::ResetRunState();
    w.world.CreateObject("Next launch")->AddComponent<OneTime>();
    w.Frames(1);
    EXPECT_EQ(SaveUltil::GetCountOpen(), 6);
}

// The component is told no name; it takes that of the active scene, and one frame is enough for it
// to do so.
TEST_F(SaveUltilTest, CheckSceneLocalLoadRecordsTheActiveScene) {
    w.world.CreateScene("LivingRoom");
    w.world.CreateObject("Marker")->AddComponent<CheckSceneLocalLoad>();
    w.Frames(1);
    EXPECT_TRUE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("LivingRoom"));
}

} // namespace
