// The host scene: loading the mini-game on top, handing over, and the way
// out when the mini-game cannot be loaded.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/prefs/prefs.h"
#include "platform/render/ui_image.h"
#include "shell/loading.h"
#include "shell/manager_scene.h"
#include "shell/save_ultil.h"
#include "shell/shell_services.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;

namespace {

// Opens the host scene and lets it bring in the mini-game named by Loading::nameLv. The host
// fetches content that is not on the device, loads the game on top of itself, makes it the active
// scene, and then hides its canvas and records the game. Tests choose the path through w.content:
// sizes call for a fetch, missingScenes makes a load fail, and download statuses end a fetch
// either way. Failures end at the retry panel, from which Retry starts again.
class ManagerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.scenes.builders["SceneRemote"] = [this](engine::World& world) {
            engine::Object* root = world.CreateObject("Host");
            host = root->AddComponent<ManagerScene>();
            // The scene the host falls back on when nameLv is empty.
            host->scene = "DogDecode";
            engine::Object* camera = world.CreateObject("Camera", root);
            // Starts off, so an active camera later proves that the host switched it on.
            camera->SetActive(false);
            host->cameras = camera;
            host->loadingCanvas = world.CreateObject("LoadingCanvas", root);
            // A child of the loading canvas, so the canvas has to stay on for the panel to be
            // seen.
            host->failurePanel = world.CreateObject("Retry", host->loadingCanvas.Get());
        };
        for (std::string game : {"FarmScene", "DogDecode"})
            w.scenes.builders[game] = [game](engine::World& world) { world.CreateObject(game + "Root"); };
        w.scenes.builders["select"] = [](engine::World& world) { world.CreateObject("List"); };
        ShellServices::playMode = [this](const std::string& name) { plays.push_back(name); };
    }

    void OpenHost() {
        w.world.LoadScene("SceneRemote");
        w.Frames(1);
        ASSERT_NE(host, nullptr);
    }

    ShellWorld w;
    // Set by the SceneRemote builder. It can still be used after the hand-over because the
    // mini-game is loaded beside the host and does not replace it.
    ManagerScene* host = nullptr;
    std::vector<std::string> plays;
};

TEST_F(ManagerSceneTest, TheMiniGameBecomesTheActiveSceneAndIsRecorded) {
    Loading::nameLv = "FarmScene";
    OpenHost();
    w.Frames(2);
    EXPECT_EQ(w.ActiveScene(), "FarmScene");
    EXPECT_TRUE(host->cameras->ActiveSelf());
    EXPECT_TRUE(host->loadingCanvas->ActiveSelf()); // for 0.2 s more
    // The game is already active, but the record waits for the end of the hand-over; 0.25 s later
    // the canvas is gone and the record is there.
    EXPECT_FALSE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("FarmScene"));
    w.RunFor(0.25f);
    EXPECT_FALSE(host->loadingCanvas->ActiveSelf());
    EXPECT_TRUE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("FarmScene"));
    EXPECT_EQ(plays, std::vector<std::string>{"FarmScene"});
    EXPECT_EQ(w.content.sceneLoads, std::vector<std::string>{"FarmScene"});
}

TEST_F(ManagerSceneTest, AMiniGameNotOnTheDeviceIsFetchedWithTheBarFollowing) {
    Loading::nameLv = "FarmScene";
    // The host looks content up by scene name, unlike the activity button, which uses its label.
    w.content.sizes["FarmScene"] = 5000;
    engine::UiImage* bar = nullptr;
    // This builder replaces the one in SetUp to add a bar. It sets no cameras, so the host also
    // has to complete the hand-over without one.
    w.scenes.builders["SceneRemote"] = [this, &bar](engine::World& world) {
        engine::Object* root = world.CreateObject("Host");
        host = root->AddComponent<ManagerScene>();
        host->loadingCanvas = world.CreateObject("LoadingCanvas", root);
        host->failurePanel = world.CreateObject("Retry", host->loadingCanvas.Get());
        bar = world.CreateObject("Bar", host->loadingCanvas.Get())->AddComponent<engine::UiImage>();
        host->progressBar = bar;
    };
    OpenHost();
    w.Frames(1);
    ASSERT_EQ(w.content.downloads.size(), 1u);
    EXPECT_EQ(w.content.downloadAddresses[0], "FarmScene");
    EXPECT_TRUE(w.content.sceneLoads.empty()); // nothing is loaded before the fetch is done
    w.content.downloads[0]->fraction = 0.4f;
    // Gives the host's routine time to pass the new fraction on to the bar.
    w.Frames(2);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);
    w.content.downloads[0]->status = engine::DownloadStatus::Succeeded;
    w.RunFor(0.3f);
    EXPECT_FALSE(host->Failed());
    EXPECT_EQ(w.ActiveScene(), "FarmScene");
    EXPECT_EQ(w.content.downloads[0]->releases, 1);
}

TEST_F(ManagerSceneTest, AFetchThatFailsOffersTheRetryWithoutLoading) {
    Loading::nameLv = "FarmScene";
    w.content.sizes["FarmScene"] = 5000;
    OpenHost();
    w.Frames(1);
    ASSERT_EQ(w.content.downloads.size(), 1u);
    // The content was never fetched, so the host has to stop at the retry panel: trying the scene
    // anyway would leave an entry in sceneLoads.
    w.content.downloads[0]->status = engine::DownloadStatus::Failed;
    w.Frames(2);
    EXPECT_TRUE(host->Failed());
    EXPECT_TRUE(host->failurePanel->ActiveSelf());
    EXPECT_TRUE(w.content.sceneLoads.empty());
    EXPECT_FALSE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("FarmScene"));
}

TEST_F(ManagerSceneTest, AnEmptyNameLoadsAndRecordsTheHostsOwnScene) {
    Loading::nameLv = "";
    OpenHost();
    w.RunFor(0.3f);
    EXPECT_EQ(w.ActiveScene(), "DogDecode");
    EXPECT_TRUE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("DogDecode"));
    // Guards against a record made under the empty name in place of the scene really loaded.
    EXPECT_FALSE(engine::Prefs().HasKey("SetSceneRemoteIsLocalLoad"));
}

TEST_F(ManagerSceneTest, AFailingAnalyticsCallDoesNotStopTheHandOver) {
    // Throws out of the host's own routine. The exception has to be caught and logged there, or
    // the canvas would stay over the game.
    ShellServices::playMode = [](const std::string&) { throw std::runtime_error("analytics down"); };
    Loading::nameLv = "FarmScene";
    engine::LogCapture log;
    OpenHost();
    w.RunFor(0.3f);
    EXPECT_FALSE(host->loadingCanvas->ActiveSelf());
    EXPECT_TRUE(log.Contains("analytics down"));
}

TEST_F(ManagerSceneTest, AFailedLoadOffersARetryAndRecordsNothing) {
    Loading::nameLv = "FarmScene";
    // No size is set, so the trouble lies in the content itself and not in a fetch the test has
    // failed by hand.
    w.content.missingScenes["FarmScene"] = true;
    OpenHost();
    w.RunFor(0.5f);
    EXPECT_TRUE(host->Failed());
    EXPECT_EQ(w.ActiveScene(), "SceneRemote");
    // On failure the host's camera is switched on too, and the canvas stays, so that the retry
    // panel can be seen.
    EXPECT_TRUE(host->cameras->ActiveSelf());
    EXPECT_TRUE(host->loadingCanvas->ActiveSelf());
    EXPECT_TRUE(host->failurePanel->ActiveSelf());
    EXPECT_FALSE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("FarmScene"));
    EXPECT_TRUE(plays.empty());

    // The content arrives; the retry fetches it and loads again.
    w.content.missingScenes.clear();
    w.content.sizes["FarmScene"] = 1000;
    host->Retry();
    EXPECT_FALSE(host->failurePanel->ActiveSelf());
    // The first attempt had already made one download; Retry adds the second within the call.
    ASSERT_EQ(w.content.downloads.size(), 2u);
    EXPECT_EQ(w.content.downloadAddresses[1], "FarmScene");
    w.content.downloads[1]->status = engine::DownloadStatus::Succeeded;
    w.RunFor(0.3f);
    EXPECT_EQ(w.ActiveScene(), "FarmScene");
    // A game that comes in by way of Retry is recorded like one that loads at first try.
    EXPECT_TRUE(SaveUltil::CheckSetSceneRemoteIsLocalLoad("FarmScene"));
    EXPECT_EQ(w.content.downloads[1]->releases, 1);
}

TEST_F(ManagerSceneTest, ARetryThatFailsAgainShowsTheRetryAgain) {
    Loading::nameLv = "FarmScene";
    w.content.missingScenes["FarmScene"] = true;
    OpenHost();
    w.Frames(2);
    w.content.sizes["FarmScene"] = 1000;
    host->Retry();
    host->Retry(); // a second press while the first retry runs does nothing
    // One download from the first attempt and one from the first Retry. Without the guard against
    // a second press there would be three.
    ASSERT_EQ(w.content.downloads.size(), 2u);
    w.content.downloads[1]->status = engine::DownloadStatus::Failed;
    w.Frames(3);
    // The failure state is set again after a retry, so the child can go on trying.
    EXPECT_TRUE(host->Failed());
    EXPECT_TRUE(host->failurePanel->ActiveSelf());
}

} // namespace
