// The monkey's invariants on small worlds built in code: error lines, the
// bounds on objects, components and routines, the loading screen's time
// limit, growth from one visit of a scene to the next, and what counts as
// the shell's loading screen.
#include <thread>

#include <gtest/gtest.h>

#include "app/monkey.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "shell/loading.h"
#include "shell/manager_scene.h"

using namespace engine;
using mirel::MonkeyWatch;

namespace {

// Starts a routine that waits for a long time.
class Sleeper : public Component {
public:
    static const TypeInfo& StaticType() {
        static TypeInfo info = [] {
            TypeInfo t;
            t.name = "MonkeyTestSleeper";
            t.base = &Component::StaticType();
            return t;
        }();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void Sleep() { StartRoutine(Forever()); }

private:
    static Routine Forever() { co_await Wait(1e6f); }
};

MonkeyWatch::Limits NoLoadingOrGrowth() {
    MonkeyWatch::Limits l;
    l.settleSeconds = 1e9; // no visit is ever measured
    return l;
}

} // namespace

TEST(MonkeyWatch, AnErrorLineBreaksTheRunWhicheverThreadLogsIt) {
    World world;
    world.CreateScene("a");
    MonkeyWatch watch(NoLoadingOrGrowth());
    watch.SetLoadingTest(nullptr);
    LogWarning("monkey test: a warning is not a break");
    Log("monkey test: nor is a plain line");
    EXPECT_EQ(watch.Check(world, 0), "");

    LogError("monkey test: the shop lost its coins");
    std::string broken = watch.Check(world, 0.1);
    EXPECT_NE(broken.find("the shop lost its coins"), std::string::npos) << broken;
    EXPECT_EQ(watch.Check(world, 0.2), "") << "each error is reported once";

    std::thread worker([] { LogError("monkey test: a download thread failed"); });
    worker.join();
    EXPECT_NE(watch.Check(world, 0.3).find("a download thread failed"), std::string::npos);
}

TEST(MonkeyWatch, CountsBeyondTheirBoundsBreakTheRun) {
    struct Case {
        const char* what;
        size_t MonkeyWatch::Limits::*bound;
        size_t limit;
        int objects, components, routines;
        bool broken;
    };
    const Case cases[] = {
        {"live objects", &MonkeyWatch::Limits::maxObjects, 10, 10, 0, 0, false},
        {"live objects", &MonkeyWatch::Limits::maxObjects, 10, 11, 0, 0, true},
        {"live components", &MonkeyWatch::Limits::maxComponents, 4, 2, 5, 0, true},
        {"running routines", &MonkeyWatch::Limits::maxRoutines, 3, 1, 1, 3, false},
        {"running routines", &MonkeyWatch::Limits::maxRoutines, 3, 1, 1, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.objects) + "/" + std::to_string(c.components) +
                     "/" + std::to_string(c.routines));
        World world;
        world.CreateScene("a");
        Object* holder = nullptr;
        for (int i = 0; i < c.objects; ++i) holder = world.CreateObject("o" + std::to_string(i));
        Sleeper* sleeper = nullptr;
        for (int i = 0; i < c.components; ++i) sleeper = holder->AddComponent<Sleeper>();
        for (int i = 0; i < c.routines; ++i) sleeper->Sleep();
        MonkeyWatch::Limits limits = NoLoadingOrGrowth();
        limits.*c.bound = c.limit;
        MonkeyWatch watch(limits);
        std::string broken = watch.Check(world, 0);
        if (c.broken)
            EXPECT_NE(broken.find(c.what), std::string::npos) << broken;
        else
            EXPECT_EQ(broken, "");
    }
}

TEST(MonkeyWatch, ThirtySecondsOnALoadingScreenWithoutASceneChangeBreakTheRun) {
    World world;
    Scene& a = world.CreateScene("a");
    Scene& b = world.CreateScene("b", false);
    bool loading = true;
    MonkeyWatch watch(NoLoadingOrGrowth());
    watch.SetLoadingTest([&](World&) { return loading; });

    EXPECT_EQ(watch.Check(world, 10), "");
    EXPECT_EQ(watch.Check(world, 39.9), "");
    // A scene change starts the count again.
    world.SetActiveScene(&b);
    EXPECT_EQ(watch.Check(world, 40), "");
    EXPECT_EQ(watch.Check(world, 69), "");
    std::string broken = watch.Check(world, 70.5);
    EXPECT_NE(broken.find("loading screen for 30 s"), std::string::npos) << broken;
    EXPECT_NE(broken.find("active scene b"), std::string::npos) << broken;

    // Time off the loading screen does not count.
    world.SetActiveScene(&a);
    MonkeyWatch other(NoLoadingOrGrowth());
    other.SetLoadingTest([&](World&) { return loading; });
    EXPECT_EQ(other.Check(world, 0), "");
    EXPECT_EQ(other.Check(world, 20), "");
    loading = false;
    EXPECT_EQ(other.Check(world, 25), "");
    loading = true;
    EXPECT_EQ(other.Check(world, 40), "");
    EXPECT_EQ(other.Check(world, 69), "") << "29 s since the loading screen came back";

    // The exit box stops the game clock over the loading screen: that time
    // is the child's, not a hang.
    MonkeyWatch paused(NoLoadingOrGrowth());
    paused.SetLoadingTest([&](World&) { return true; });
    EXPECT_EQ(paused.Check(world, 0), "");
    EXPECT_EQ(paused.Check(world, 20), "");
    world.SetTimeScale(0);
    EXPECT_EQ(paused.Check(world, 100), "");
    EXPECT_EQ(paused.Check(world, 200), "");
    world.SetTimeScale(1);
    EXPECT_EQ(paused.Check(world, 209), "");
    EXPECT_NE(paused.Check(world, 211), "") << "20 s before the pause and 11 s after it";
}

TEST(MonkeyWatch, WhatEachVisitOfASceneLeavesBehindShowsUpOnALaterVisit) {
    World world;
    Scene& a = world.CreateScene("a");
    Scene& b = world.CreateScene("b", false);
    for (int i = 0; i < 100; ++i) world.CreateObject("scenery");
    MonkeyWatch::Limits limits;
    limits.settleSeconds = 2;
    MonkeyWatch watch(limits);
    watch.SetLoadingTest(nullptr);
    double t = 0;
    auto visit = [&](Scene& s) {
        world.SetActiveScene(&s);
        std::string first = watch.Check(world, t += 1);
        std::string settled = watch.Check(world, t += 2.5);
        return first + settled;
    };
    EXPECT_EQ(visit(a), "");
    EXPECT_EQ(visit(b), "");
    // A little more on the second visit is play, not a leak.
    for (int i = 0; i < 50; ++i) world.CreateObject("a little more", nullptr);
    EXPECT_EQ(visit(a), "");
    // Hundreds of objects kept across scenes on every visit are a leak.
    for (int i = 0; i < 400; ++i) world.KeepAcrossScenes(world.CreateObject("left behind"));
    visit(b); // b grew as much; only a is looked at here
    std::string broken = visit(a);
    EXPECT_NE(broken.find("live objects grew from"), std::string::npos) << broken;
    EXPECT_NE(broken.find("first visit of a"), std::string::npos) << broken;

    // A relaunch is a new world: its first visit is a new baseline.
    watch.NewWorld();
    EXPECT_EQ(visit(a), "");
    EXPECT_EQ(visit(a), "");
}

TEST(MonkeyWatch, TheShellsLoadingScreenIsTheOverlayOrTheHostWhileItsCanvasShows) {
    World world;
    world.CreateScene("a");
    EXPECT_FALSE(MonkeyWatch::ShellIsLoading(world));

    Object* overlay = world.CreateObject("Loading");
    overlay->AddComponent<Loading>();
    EXPECT_TRUE(MonkeyWatch::ShellIsLoading(world));
    overlay->SetActive(false);
    EXPECT_FALSE(MonkeyWatch::ShellIsLoading(world)) << "a hidden overlay is not loading";

    Object* canvas = world.CreateObject("LoadingCanvas");
    auto* host = world.CreateObject("Manager")->AddComponent<ManagerScene>();
    host->loadingCanvas = canvas;
    EXPECT_TRUE(MonkeyWatch::ShellIsLoading(world));
    canvas->SetActive(false);
    EXPECT_FALSE(MonkeyWatch::ShellIsLoading(world)) << "the mini-game is in";
}
