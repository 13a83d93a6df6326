// The next-mode cycle and its one instance per run.
#include <gtest/gtest.h>

#include "shell/mode_manager.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;

namespace {

// The entry after the last is the first again, as LivingRoom to KitChen shows. A name the list
// does not hold, the empty one included, leads to "select".
TEST(ModeManagerTest, NextModeWrapsAndFallsBackToTheList) {
    ShellWorld w;
    for (const char* held : {"KitChen", "laudryroom", "LivingRoom"}) w.scenes.builders[held] = [](engine::World&) {};
    w.world.CreateScene("boot");
    auto* modes = w.world.CreateObject("Modes")->AddComponent<ModeManager>();
    modes->NextMode = {"KitChen", "laudryroom", "LivingRoom"};
    struct Case { const char* from; const char* next; } cases[] = {
        {"KitChen", "laudryroom"}, {"LivingRoom", "KitChen"}, {"FarmScene", "select"}, {"", "select"},
        {"SceneRemote", "select"},
    };
    for (auto& c : cases) EXPECT_EQ(modes->GetNextMode(c.from), c.next) << c.from;
    // With an empty list even KitChen is unknown, so the answer must be the fallback and never an
    // index wrapped by a size of zero.
    modes->NextMode.clear();
    EXPECT_EQ(modes->GetNextMode("KitChen"), "select");
}

// The earlier instance keeps its place. The later copy takes its whole object away, which is given
// one frame to happen.
TEST(ModeManagerTest, ASecondCopyRemovesItsOwnObject) {
    ShellWorld w;
    w.world.CreateScene("boot");
    auto* first = w.world.CreateObject("Modes")->AddComponent<ModeManager>();
    w.world.CreateObject("Modes again")->AddComponent<ModeManager>();
    w.Frames(1);
    EXPECT_EQ(ModeManager::Instance.Get(), first);
    EXPECT_EQ(w.world.Find("Modes again"), nullptr);
}

} // namespace
