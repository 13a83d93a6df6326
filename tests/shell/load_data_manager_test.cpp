// The offline pack popup: once per install, recorded only on success.
#include <gtest/gtest.h>

#include "platform/prefs/prefs.h"
#include "platform/render/ui_text.h"
#include "shell/load_data_manager.h"
#include "shell/loading.h"
#include "shell/save_ultil.h"
#include "shell/scene_names.h"
#include "shell/shell_services.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;

namespace {

// Shows the offline pack popup and drives its single download by hand. Progress and completion
// leave the component through its two events, which SetUp wires back to UpdateDownload and
// Completed as the scene does. Tests then compare the popup, its message and the saved record of
// scenes.
class LoadDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.world.CreateScene("select");
        w.world.BeginConstruction();
        engine::Object* popup = w.world.CreateObject("OfflinePopup");
        pack = w.world.CreateObject("Offline")->AddComponent<LoadDataManager>();
        pack->UIPopup = popup;
        pack->messageText = w.world.CreateObject("Text", popup)->AddComponent<engine::UiText>();
        popup->SetActive(false);
        w.world.EndConstruction();
        // The scene wires the two events to the popup's own handlers.
        pack->propressEvent.Add([this](float p) { pack->UpdateDownload(p); });
        pack->completedEvent.Add([this](bool ok) { pack->Completed(ok); });
        // A size above 0 makes the pack count as not yet on the device.
        w.content.sizes["Preload"] = 90000;
        w.Frames(1);
    }
    // Adds up the yes or no answers for the names in OfflineMap: 0 before a success, 13 once the
    // whole pack is recorded.
    int Recorded() const {
        int n = 0;
        for (const char* name : SceneNames::OfflineMap) n += SaveUltil::CheckSetSceneRemoteIsLocalLoad(name);
        return n;
    }
    bool PopupShown() const { return pack->UIPopup->ActiveSelf(); }

    ShellWorld w;
    LoadDataManager* pack = nullptr;
};

TEST_F(LoadDataManagerTest, ASuccessfulPackRecordsEveryScene) {
    // The record is checked for this name too, besides the count over the map.
    Loading::nameLv = "select";
    pack->Show();
    EXPECT_TRUE(PopupShown());
    ASSERT_EQ(w.content.downloads.size(), 1u);
    w.content.downloads[0]->fraction = 0.3f;
    w.Frames(1);
    EXPECT_EQ(pack->messageText->Text(), "30%");
    w.content.downloads[0]->status = engine::DownloadStatus::Succeeded;
    w.Frames(1);
    EXPECT_EQ(Recorded(), 13);
    EXPECT_TRUE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("select"));
    EXPECT_EQ(pack->messageText->Text(), "Data download done!");
    EXPECT_EQ(w.content.downloads[0]->releases, 1);
    // The popup is still up 0.9 s after completion and gone by 1.05 s, which places its closing at
    // about one second.
    w.RunFor(0.9f);
    EXPECT_TRUE(PopupShown());
    w.RunFor(0.15f);
    EXPECT_FALSE(PopupShown());
    // Later, Show does nothing.
    pack->Show();
    EXPECT_FALSE(PopupShown());
    // The second Show stops before it asks for the size, so the query count stays at one.
    EXPECT_EQ(w.content.queries.size(), 1u);
}

TEST_F(LoadDataManagerTest, AFailedPackRecordsNothingAndKeepsItsLastPercentage) {
    pack->Show();
    w.content.downloads[0]->fraction = 0.45f;
    w.Frames(1);
    w.content.downloads[0]->status = engine::DownloadStatus::Failed;
    // Longer than the one-second wait after a success, so a popup still open here really stays
    // open until Hide.
    w.RunFor(1.5f);
    EXPECT_EQ(Recorded(), 0);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(pack->messageText->Text(), "45%");
    pack->Hide();
    EXPECT_FALSE(PopupShown());
}

TEST_F(LoadDataManagerTest, APackAlreadyCachedIsRecordedRatherThanLeftOpen) {
    // With nothing to fetch there is no download to report completion, yet the scenes must be
    // recorded and the popup must close by itself.
    w.content.sizes["Preload"] = 0;
    pack->Show();
    EXPECT_TRUE(w.content.downloads.empty());
    EXPECT_EQ(Recorded(), 13);
    w.RunFor(1.1f);
    EXPECT_FALSE(PopupShown());
}

TEST_F(LoadDataManagerTest, WithoutAConnectionThePopupGivesWay) {
    // Says no within the call, so the popup is expected to be closed as soon as Show returns.
    ShellServices::checkConnection = [](std::function<void(bool)> done) { done(false); };
    pack->Show();
    EXPECT_TRUE(w.content.downloads.empty());
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Recorded(), 0);
}

} // namespace
