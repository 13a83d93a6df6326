// Assertions stop this build at once; a shipped build logs and goes on with
// a safe fallback. Each case runs in a child process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/assert.h"
#include "platform/core/world.h"

using namespace engine;

namespace {

class AssertDeathTest : public ::testing::Test {
protected:
    // In this style the child runs the test binary afresh up to the death statement, instead of
    // going on from a fork of a process that may have threads.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AssertDeathTest, TheTestBuildStopsAtAFailedAssertionAndSaysWhy) {
    EXPECT_TRUE(AssertsStop()) << "the test build must stop at assertions";
    EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3, "sums are off"),
                 "assertion failed: sums are off \\(1 \\+ 1 == 3, .*assert_test.cpp:");
}

TEST_F(AssertDeathTest, AskingForTheCurrentWorldBeforeAnyWorldIsAWiringFault) {
    // A world left alive by an earlier test would make the call below succeed, so this is checked
    // first.
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_DEATH(World::Current(), "World::Current\\(\\) before any World");
}

TEST_F(AssertDeathTest, AShippedBuildLogsAndGoesOnInOneSpareWorld) {
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    // The block runs in the child, so turning the stop off does not reach the other tests. Exit
    // code 0 needs both the same spare world twice and the logged message.
    EXPECT_EXIT(
        {
            SetAssertsStop(false);
            LogCapture log;
            World& first = World::Current();
            first.CreateScene("s");
            first.CreateObject("still works");
            first.Step(1 / 60.f);
            bool same = &World::Current() == &first;
            std::exit(same && log.Contains("World::Current() before any World") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AssertDeathTest, DereferencingAHandleWhoseTargetIsGoneStops) {
    auto deref = [] {
        World world;
        world.CreateScene("s");
        Object* o = world.CreateObject("o");
        Handle<Object> h(o);
        world.Destroy(o);
        world.Step(1 / 60.f);
        (void)(*h).Name();
    };
    EXPECT_DEATH(deref(), "Handle dereferenced after its target was destroyed");
    // The arrow has its own message, apart from the star's above, and it also covers a handle that
    // was never set, as here.
    EXPECT_DEATH((void)Handle<Object>()->Name(), "Handle used after its target was destroyed, or before it was set");
}

} // namespace
