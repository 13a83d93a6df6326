// The process-wide store that game code reaches through Prefs().
#include <gtest/gtest.h>

#include "platform/core/paths.h"
#include "platform/prefs/prefs.h"
#include "tests/platform/prefs/prefs_test_support.h"

namespace engine {
namespace {

using testing::TempFolder;

// Set by every test here that touches Prefs(), so the first-use test knows
// whether it runs in a fresh process (ctest runs each test on its own).
bool touchedPrefs = false;

TEST(PrefsAccess, OpensOnTheDataFolderAtFirstUse) {
    if (touchedPrefs) GTEST_SKIP() << "Prefs() was already used in this process";
    touchedPrefs = true;
    TempFolder folder;
    SetDataFolder(folder.Path());
    EXPECT_EQ(Prefs().Path(), folder.PrefsFile());
    EXPECT_TRUE(Prefs().SetInt("GameOpen", 1));
    UsePrefsInMemory();
}

TEST(PrefsAccess, ReopeningKeepsTheSameStoreObject) {
    touchedPrefs = true;
    TempFolder first;
    TempFolder second;
    ASSERT_TRUE(ReopenPrefs(first.Path()));
    PrefsStore& store = Prefs();
    store.SetInt("HelpCounter", 5);

    ASSERT_TRUE(ReopenPrefs(second.Path()));
    EXPECT_EQ(&Prefs(), &store);
    EXPECT_FALSE(store.HasKey("HelpCounter"));

    ASSERT_TRUE(ReopenPrefs(first.Path()));
    EXPECT_EQ(store.GetInt("HelpCounter", 3), 5);

    UsePrefsInMemory();
    EXPECT_FALSE(Prefs().IsPersistent());
    EXPECT_FALSE(Prefs().HasKey("HelpCounter"));
}

} // namespace
} // namespace engine
