// The exit box: the back key on the menus only, toggling, No, Yes, the
// game-time scale, and one keeper per run.
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include <functional>

#include "shell/back_closes.h"
#include "shell/home_box_exit.h"
#include "shell/home_buttons.h"
#include "shell/loading.h"
#include "shell/shell_services.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;

namespace {

// Drives the exit box through the injected Escape key and real scene changes. The "boot" scene
// places the keeper, which outlives later scene loads, so a test opens "boot" first; until then
// Keeper() has nothing to return. Back then sends a press, and the test reads the keeper's state,
// the box it opened and the world's time scale. The box itself comes from one template shared
// through the boot builder.
class BoxExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The box: a pause while open, and No and Yes (on its root, for brevity).
        auto root = std::make_unique<engine::Object>("BoxExit");
        root->AddComponent<PauseGameTime>();
        root->AddComponent<Home_Button_Yes>();
        boxTemplate = std::make_shared<engine::Template>("BoxExit", std::move(root));
        // Added once the template owns the root, because boxExit has to point at that root. The No
        // test clicks the button of the opened box and expects that box to close, so the reference
        // has to follow the box made from the template.
        auto* noButton = boxTemplate->MutableRoot().AddComponent<Home_Button_No>();
        noButton->boxExit = &boxTemplate->MutableRoot();
        // The name is captured by value: the builders run later, on LoadScene, when the loop
        // variable is gone.
        for (std::string name : {"home", "select", "FarmScene"})
            w.scenes.builders[name] = [name](engine::World& world) {
                // The box is parented to the main camera, so a scene where it may open needs one.
                world.CreateObject("Camera")->AddComponent<engine::Camera>();
                world.CreateObject(name + "Root");
            };
        w.scenes.builders["boot"] = [this](engine::World& world) {
            // Construction is bracketed so that boxExit is set before the keeper's hooks run.
            world.BeginConstruction();
            auto* keeper = world.CreateObject("Home_BoxExit")->AddComponent<Home_BoxExit>();
            keeper->boxExit = boxTemplate;
            world.EndConstruction();
        };
        input = &engine::InputSystem::Of(w.world);
    }

    // Two frames let the load and the first hooks of the new objects run before a test looks at
    // them.
    void Open(const std::string& scene) {
        w.world.LoadScene(scene);
        w.Frames(2);
    }
    // Press and release each get a frame of their own, so a second Back counts as a new press and
    // not as a key still held.
    void Back() {
        input->InjectKeyDown("Escape");
        w.Frames(1);
        input->InjectKeyUp("Escape");
        w.Frames(1);
    }
    // Read through the static handle each time, so a test sees the keeper that is registered at
    // that moment.
    Home_BoxExit* Keeper() { return Home_BoxExit::live.Get(); }

    ShellWorld w;
    std::shared_ptr<engine::Template> boxTemplate;
    engine::InputSystem* input = nullptr;
};

// One keeper from "boot" serves both menus in turn. Each round opens and closes the box, which
// also shows that nothing of the first menu's box hinders the second.
TEST_F(BoxExitTest, TheBackKeyTogglesTheBoxUnderTheCameraOnTheMenus) {
    Open("boot");
    for (std::string menu : {"home", "select"}) {
        Open(menu);
        Back();
        // Fatal on failure, since the next lines dereference the opened box.
        ASSERT_TRUE(Keeper()->IsOpen()) << menu;
        engine::Object* box = Keeper()->obj.Get();
        EXPECT_EQ(box->Parent(), &engine::Camera::MainOf(w.world)->GetObject());
        EXPECT_EQ(box->LocalPosition(), (engine::Vec3{0, 0, -9}));
        // The PauseGameTime on the box has stopped game time. The key must still be handled at
        // scale 0, or the next Back could not close the box.
        EXPECT_EQ(w.world.TimeScale(), 0);
        Back();
        EXPECT_FALSE(Keeper()->IsOpen()) << menu;
        // Closed by the key, the game runs again.
        EXPECT_EQ(w.world.TimeScale(), 1);
    }
}

TEST_F(BoxExitTest, InAMiniGameTheBackKeyDoesWhatItsHomeButtonDoes) {
    // Replaces the plain FarmScene of SetUp with one that has a HomeLv; it must be in place before
    // the scene is opened.
    w.scenes.builders["FarmScene"] = [](engine::World& world) {
        world.CreateObject("Camera")->AddComponent<engine::Camera>();
        world.CreateObject("Home")->AddComponent<HomeLv>();
    };
    Open("boot");
    Open("FarmScene");
    Back();
    EXPECT_FALSE(Keeper()->IsOpen());
    // Looks among inactive objects too, so a box that was made but kept hidden would be noticed.
    EXPECT_EQ(w.world.FindIncludingInactive("Camera/BoxExit"), nullptr);
    // The way home is not instant, so the scene is checked after a short run.
    w.RunFor(0.3f);
    EXPECT_EQ(w.ActiveScene(), "select");
}

TEST_F(BoxExitTest, AMiniGameWithoutAHomeButtonIgnoresTheBackKey) {
    Open("boot");
    Open("FarmScene");
    Back();
    // The same wait as in the test with a home button, so a delayed scene change would have shown
    // by now.
    w.RunFor(0.3f);
    EXPECT_FALSE(Keeper()->IsOpen());
    EXPECT_EQ(w.ActiveScene(), "FarmScene");
}

// Whatever is in front takes the key, and the box never opens over it.
TEST_F(BoxExitTest, ThePopupOrScreenInFrontTakesTheBackKeyBeforeTheBox) {
    struct Case {
        const char* what;
        std::function<void(engine::World&)> put; // puts it in front on "home"
        bool closesSomething;                     // a popup that the key closes
    };
    // The cases capture both locals by reference, so each round can reset them before put runs.
    int closed = 0;
    bool adShowing = false;
    ShellServices::backOnAd = [&adShowing] { return adShowing; };
    const std::vector<Case> cases = {
        {"a popup", [&closed](engine::World& world) {
             auto* popup = world.CreateObject("Popup")->AddComponent<BackCloses>();
             // Hiding the popup in its own handler is what lets the following press get past it to
             // the box.
             popup->closeEvent.Add([&closed, popup] { ++closed; popup->GetObject().SetActive(false); });
         }, true},
        {"the loading screen", [](engine::World& world) {
             // Its routine opens the next scene only 3.6 s on.
             world.CreateObject("Loading")->AddComponent<Loading>();
         }, false},
        {"a full-screen ad", [&adShowing](engine::World&) { adShowing = true; }, false},
    };
    Open("boot");
    for (const Case& c : cases) {
        // Reopening "home" drops the object the previous case put in front; the counters are then
        // reset before the new one is placed.
        Open("home");
        closed = 0;
        adShowing = false;
        c.put(w.world);
        Back();
        EXPECT_FALSE(Keeper()->IsOpen()) << c.what;
        EXPECT_EQ(closed, c.closesSomething ? 1 : 0) << c.what;
        EXPECT_EQ(w.ActiveScene(), "home") << c.what;
    }
    // Once the popup is closed, the next press opens the box.
    Open("home");
    // The last case of the loop left this true, and an ad in front would take both presses.
    adShowing = false;
    cases[0].put(w.world);
    Back();
    Back();
    EXPECT_TRUE(Keeper()->IsOpen());
    // The hook refers to a local of this test, so it is taken down before that local goes away.
    ShellServices::backOnAd = nullptr;
}

TEST_F(BoxExitTest, NoClosesTheBoxAndRestoresTimeYesQuits) {
    Open("boot");
    Open("home");
    Back();
    engine::Object* box = Keeper()->obj.Get();
    box->GetComponent<Home_Button_No>()->Click();
    // The close is checked a frame after the click.
    w.Frames(1);
    EXPECT_FALSE(Keeper()->IsOpen());
    EXPECT_EQ(w.world.TimeScale(), 1);
    // The next back key opens a fresh box rather than touching the old one.
    Back();
    ASSERT_TRUE(Keeper()->IsOpen());
    Keeper()->obj->GetComponent<Home_Button_Yes>()->Click();
    EXPECT_TRUE(w.world.QuitRequested());
}

// The box hangs under the camera of "home" and goes away with that scene, without No or the back
// key. The time scale has to return to 1 on this path too, or "select" would start frozen.
TEST_F(BoxExitTest, LeavingTheMenuWithTheBoxOpenLeavesTimeRunning) {
    Open("boot");
    Open("home");
    Back();
    Open("select");
    EXPECT_FALSE(Keeper()->IsOpen());
    EXPECT_EQ(w.world.TimeScale(), 1);
}

TEST_F(BoxExitTest, ReopeningTheFirstSceneKeepsOneKeeper) {
    Open("boot");
    Home_BoxExit* first = Keeper();
    // Builds a second keeper while the first is alive; the first has to win, as the pointer
    // comparison below shows.
    Open("boot");
    Open("home");
    EXPECT_EQ(Keeper(), first);
    EXPECT_EQ(w.world.FindObjectsOfType<Home_BoxExit>(true).size(), 1u);
    Back();
    // One press must yield one box. Two keepers both answering the key would leave two No buttons.
    EXPECT_EQ(w.world.FindObjectsOfType<Home_Button_No>(true).size(), 1u);
}

} // namespace
