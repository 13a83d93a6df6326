// The loading routine: its timeline, which scene it opens, and what it skips.
#include <gtest/gtest.h>

#include "shell/loading.h"
#include "shell/shell_services.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;

namespace {

// Stands in for the bar's animation: records when it was switched on.
struct BarProbe : engine::Component {
    // World time of the last switch-on; -1 means it has not happened.
    double enabledAt = -1;
    void OnEnable() override { enabledAt = engine::Time().time; }
};

// Builds a menu with an inactive overlay that carries Loading, then activates it and follows the
// routine to the scene change. Each step leaves a time stamp: the ad hooks write theirs to the
// fixture and the probe keeps its own. A stamp of -1 means the step has not come yet, which is
// what the RunUntil conditions wait on.
class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::string name : {"home", "select", "SceneRemote"})
            w.scenes.builders[name] = [name](engine::World& world) { world.CreateObject(name + "Root"); };
        ShellServices::hideBanner = [this] { bannerHiddenAt = w.Now(); };
        ShellServices::showInterstitial = [this] { interstitialAt = w.Now(); };
    }

    // A scene with a button group tagged "cacnut" and an inactive overlay.
    void BuildMenu(bool withButtons = true) {
        w.world.CreateScene("menu");
        if (withButtons) {
            buttons = w.world.CreateObject("Buttons");
            buttons->SetTag("cacnut");
        }
        overlay = w.world.CreateObject("Overlay");
        loading = overlay->AddComponent<Loading>();
        engine::Object* bar = w.world.CreateObject("Bar", overlay);
        probe = bar->AddComponent<BarProbe>();
        // Kept disabled so that activating the overlay alone does not fire OnEnable; the stamp
        // then marks the moment the routine enables the bar.
        probe->SetEnabled(false);
        // Adding the probe to an active object may already have stamped it.
        probe->enabledAt = -1;
        loading->thanhLoad = bar;
        // Switched off before the first frame runs, so the routine waits for Activate.
        overlay->SetActive(false);
        w.Frames(1);
    }

    // Shows the overlay and returns the time of that frame's start.
    double Activate() {
        double t = w.Now();
        overlay->SetActive(true);
        return t;
    }

    ShellWorld w;
    engine::Object* buttons = nullptr;
    engine::Object* overlay = nullptr;
    Loading* loading = nullptr;
    BarProbe* probe = nullptr;
    double bannerHiddenAt = -1, interstitialAt = -1;
};

// Steps fall at 0.1, 1.1, 3.1 and 3.6 s after the first frame, so the waits between them are 1, 2
// and 0.5 s. Each is allowed one and a half frames of drift: the scene change is expected at about
// 3.617 s, give or take 0.025 s.
TEST_F(LoadingTest, TimelineFromActivationToTheSceneChange) {
    BuildMenu();
    Loading::nameLv = "FarmScene";
    double t0 = Activate();
    w.Frames(1);
    EXPECT_NEAR(bannerHiddenAt - t0, 1.0 / 60, 1e-3); // first frame of the overlay
    ASSERT_TRUE(w.RunUntil([&] { return !buttons->ActiveSelf(); }));
    EXPECT_NEAR(w.Now() - t0, 0.1 + 1.0 / 60, 1.5 / 60);
    ASSERT_TRUE(w.RunUntil([&] { return probe->enabledAt >= 0; }));
    EXPECT_NEAR(probe->enabledAt - t0, 1.1 + 1.0 / 60, 1.5 / 60);
    ASSERT_TRUE(w.RunUntil([&] { return interstitialAt >= 0; }));
    EXPECT_NEAR(interstitialAt - t0, 3.1 + 1.0 / 60, 1.5 / 60);
    ASSERT_TRUE(w.RunUntil([&] { return w.ActiveScene() == "SceneRemote"; }));
    EXPECT_NEAR(w.Now() - t0, 3.6 + 1.0 / 60, 1.5 / 60);
}

TEST_F(LoadingTest, OnlyTheMenusOpenInPlaceEverythingElseGoesThroughTheHost) {
    // An unknown name, an empty one and the host's own name all lead to the host, which sorts them
    // out itself.
    struct Case { const char* nameLv; const char* opens; } cases[] = {
        {"home", "home"},          {"select", "select"},           {"FarmScene", "SceneRemote"},
        {"NoSuchGame", "SceneRemote"}, {"", "SceneRemote"}, {"SceneRemote", "SceneRemote"},
    };
    for (auto& c : cases) {
        // The previous case ended in another scene, so the menu is built anew.
        BuildMenu();
        Loading::nameLv = c.nameLv;
        Activate();
        w.RunFor(3.7f);
        EXPECT_EQ(w.ActiveScene(), c.opens) << "nameLv \"" << c.nameLv << "\"";
    }
}

TEST_F(LoadingTest, ANavigationWrittenBeforeTheEndWins) {
    BuildMenu();
    Loading::nameLv = "KitChen";
    Activate();
    // Stops just short of the change at about 3.6 s. The name written next still counts, which
    // shows that the routine reads nameLv at the end and not when it starts.
    w.RunFor(3.5f);
    Loading::nameLv = "select";
    w.RunFor(0.3f);
    EXPECT_EQ(w.ActiveScene(), "select");
}

TEST_F(LoadingTest, RunsWithoutAdControllerAndWithoutButtonGroup) {
    // Takes away the ad hooks that SetUp installed, so the routine meets unset services as well as
    // a missing "cacnut" group.
    ShellServices::Clear();
    BuildMenu(false);
    Loading::nameLv = "home";
    Activate();
    w.RunFor(3.7f);
    EXPECT_EQ(w.ActiveScene(), "home");
}

TEST_F(LoadingTest, ResetsTheCountersOfOtherScenesOnItsFirstFrame) {
    int resets = 0;
    // Registered before the overlay exists, so a reset made too early, while the overlay is
    // inactive, would be counted.
    ShellServices::AddLoadingReset([&] { ++resets; });
    BuildMenu();
    EXPECT_EQ(resets, 0); // an inactive overlay does nothing
    Activate();
    w.Frames(1);
    EXPECT_EQ(resets, 1);
}

} // namespace
