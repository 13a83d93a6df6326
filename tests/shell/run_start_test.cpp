// The first scene of a run, and the scene sound lists it and every menu load.
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/core/memory_source.h"
#include "platform/prefs/prefs.h"
#include "shell/mode_manager.h"
#include "shell/one_time.h"
#include "shell/run_start.h"
#include "shell/save_ultil.h"
#include "shell/sound_bank.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;

namespace {

// "boot" is built like a real first scene: a service to keep, a launch counter and the RunStart
// that moves on to "home". Neither scene is loaded in SetUp, so each test decides how often the
// run passes through "boot".
class RunStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.scenes.builders["boot"] = [](engine::World& world) {
            world.BeginConstruction();
            engine::Object* modes = world.CreateObject("Modes");
            modes->AddComponent<ModeManager>()->NextMode = {"FarmScene"};
            world.CreateObject("Launch")->AddComponent<OneTime>();
            auto* start = world.CreateObject("Start")->AddComponent<RunStart>();
            // keep names the objects that must outlive "boot". It is filled before
            // EndConstruction, so RunStart finds it complete when it starts.
            start->keep = {modes};
            world.EndConstruction();
        };
        w.scenes.builders["home"] = [](engine::World& world) { world.CreateObject("Title"); };
    }
    ShellWorld w;
};

TEST_F(RunStartTest, TheFirstSceneKeepsItsServicesAndOpensHome) {
    w.world.LoadScene("boot");
    w.Frames(3);
    EXPECT_EQ(w.ActiveScene(), "home");
    // An ASSERT, because the next line goes through the pointer. By now "boot" has been replaced,
    // so an instance still there was kept on purpose.
    ASSERT_NE(ModeManager::Instance.Get(), nullptr);
    EXPECT_TRUE(ModeManager::Instance->GetObject().GetScene()->IsPersistent());
    EXPECT_EQ(SaveUltil::GetCountOpen(), 1);
}

// The second "boot" builds another ModeManager and another OneTime. The copy removes itself, the
// launch count stays at 1, and RunStart still has to lead on to "home".
TEST_F(RunStartTest, OpeningTheFirstSceneAgainMakesNoSecondServiceOrLaunch) {
    w.world.LoadScene("boot");
    w.Frames(3);
    ModeManager* first = ModeManager::Instance.Get();
    w.world.LoadScene("boot");
    w.Frames(3);
    EXPECT_EQ(w.ActiveScene(), "home");
    EXPECT_EQ(ModeManager::Instance.Get(), first);
    EXPECT_EQ(w.world.FindObjectsOfType<ModeManager>(true).size(), 1u);
    EXPECT_EQ(SaveUltil::GetCountOpen(), 1);
}

class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content double holds a pointer to files, so bytes a test puts there later are found
        // by the next Load.
        w.content.files = &files;
        w.world.CreateScene("menu");
    }
    // The list has been read by the time this returns: the tests look at the clip library without
    // running a frame in between.
    void Load(const std::string& list) {
        w.world.BeginConstruction();
        w.world.CreateObject("Sounds")->AddComponent<SoundBank>()->list = list;
        w.world.EndConstruction();
    }
    engine::ClipLibrary& Clips() { return w.world.GetSystem<engine::AudioSystem>()->Clips(); }
    ShellWorld w;
    engine::MemorySource files;
};

// The log is captured only from the second load on, so a warning about a clip that is already
// there would be counted.
TEST_F(SoundBankTest, ClipsOfAListAreAddedOnceForTheRun) {
    files.Put("sounds/menus.json", R"([{"name": "pop", "kind": "tone", "freq": 660, "duration": 0.1}])");
    Load("sounds/menus.json");
    EXPECT_TRUE(Clips().Has("pop"));
    engine::LogCapture log;
    Load("sounds/menus.json"); // the next menu names the same list
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
}

TEST_F(SoundBankTest, ABrokenOrMissingListIsLoggedAndTheSceneGoesOn) {
    // Three ways to fail: JSON cut off in the middle, valid JSON of the wrong shape, and a file
    // that is never put there, marked by null bytes.
    struct { const char* name; const char* bytes; } cases[] = {
        {"sounds/broken.json", "[{\"name\": \"pop\", \"kind\": \"tone\""},
        {"sounds/wrong.json", "{\"clips\": 42}"},
        {"sounds/missing.json", nullptr},
    };
    for (auto& c : cases) {
        if (c.bytes) files.Put(c.name, c.bytes);
        // A fresh capture for each case ties the message to the list just loaded. The library must
        // stay empty too, so the cut-off list may not leave its "pop" behind.
        engine::LogCapture log;
        Load(c.name);
        EXPECT_TRUE(log.Contains("no clips from " + std::string(c.name))) << c.name;
        EXPECT_EQ(Clips().Size(), 0u) << c.name;
    }
    // One more frame shows that the world still runs with all three failed banks in it.
    w.Frames(1);
}

} // namespace
