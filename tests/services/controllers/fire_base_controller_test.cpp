/*
 * Runs FireBaseController against the analytics service of a small world and reads back the events
 * it recorded. Creating the controller starts a dependency check that is answered later; a good
 * answer sends app_open, a bad one logs an error. Because the moment of that answer is not fixed,
 * the tests pump until they see its effect, or leave app_open out of what they compare. Activity
 * events come in through the shell's hooks, level events through direct calls.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "platform/services/service_settings.h"
#include "services/fire_base_controller.h"
#include "shell/shell_services.h"
#include "tests/services/controllers/services_world.h"

using namespace engine;
using servicestest::ServicesWorld;

namespace {

// Keeps the order in which the events were recorded, so a comparison checks order as well as
// content.
std::vector<std::string> Names(World& world) {
    std::vector<std::string> n;
    for (auto& e : Analytics::Of(world).Events()) n.push_back(e.name);
    return n;
}

} // namespace

TEST(FireBaseController, SendsAppOpenOnceTheWorkerAnswers) {
    ServicesWorld w;
    // Set before the controller exists, so that its check already finds the value.
    ServiceSettings::Set("analytics.available", "true");
    auto* f = w.world->CreateObject("FireBaseController")->AddComponent<FireBaseController>();
    w.Frames(1);
    ASSERT_TRUE(w.PumpUntil([&] { return f->dependencyStatus() == DependencyStatus::Available; }));
    // The status can turn to available before the event is recorded, so one more frame runs before
    // the names are read.
    w.Frames(1);
    EXPECT_EQ(Names(*w.world), (std::vector<std::string>{"app_open"}));
}

TEST(FireBaseController, UnavailableDependenciesLogAndSendNothing) {
    ServicesWorld w;
    ServiceSettings::Set("analytics.available", "false");
    LogCapture log;
    w.world->CreateObject("FireBaseController")->AddComponent<FireBaseController>();
    w.Frames(1);
    // An unavailable service produces no event to wait for, so the log line marks the answer.
    // Looking for events before it would pass without proving anything.
    ASSERT_TRUE(w.PumpUntil([&] { return log.Contains("Could not resolve all Firebase dependencies"); }));
    EXPECT_TRUE(Names(*w.world).empty());
}

// The shell reports through its hooks; the events carry the scene names.
TEST(FireBaseController, ActivityEventsThroughTheShellsHooks) {
    ServicesWorld w;
    svctest::TraceRecorder trace;
    w.world->CreateObject("FireBaseController")->AddComponent<FireBaseController>();
    w.Frames(1);
    LogCapture log;
    ShellServices::ClickToMode("FarmScene");
    ShellServices::PlayMode("FarmScene");
    ShellServices::NextMode("KitChen");
    auto names = Names(*w.world);
    // The check may or may not have been answered by now, so app_open is removed and the rest must
    // match exactly, in the order of the calls.
    std::erase(names, "app_open");
    EXPECT_EQ(names, (std::vector<std::string>{"ClickToMode_FarmScene", "PlayMode_FarmScene", "NextMode_KitChen"}));
    EXPECT_TRUE(log.Contains("Event ClickToMode FarmScene"));
    EXPECT_TRUE(log.Contains("Event PlayMode FarmScene"));
    EXPECT_TRUE(log.Contains("Event NextMode KitChen"));
    // The empty braces mean that the event has no parameters: the scene is part of its name, as in
    // ClickToMode_FarmScene.
    EXPECT_EQ(trace.Count("event: ClickToMode_FarmScene {}"), 1);
}

TEST(FireBaseController, LevelEventsCarryTheCharacterAndLevel) {
    ServicesWorld w;
    auto* f = w.world->CreateObject("FireBaseController")->AddComponent<FireBaseController>();
    f->WinLv(3);
    f->Lose(2);
    auto events = Analytics::Of(*w.world).Events();
    // No frame has run since the controller was created, so app_open is not expected among the
    // two. The assertion also guards the indexing below.
    ASSERT_EQ(events.size(), 2u);
    // Wins and losses share the event name level_up; the character parameter tells them apart, and
    // WinLv(3) passes its 3 on as the level.
    EXPECT_EQ(Analytics::TraceText(events[0]), "level_up {\"character\":\"win_lv\",\"level\":3}");
    EXPECT_EQ(Analytics::TraceText(events[1]), "level_up {\"character\":\"lose_lv\",\"level\":2}");
}

TEST(FireBaseController, OneControllerPerRunAndNoneMeansNoEvent) {
    ServicesWorld w;
    auto* first = w.world->CreateObject("FireBaseController")->AddComponent<FireBaseController>();
    w.world->CreateObject("FireBaseController (2)")->AddComponent<FireBaseController>();
    w.Frames(1);
    EXPECT_EQ(FireBaseController::Instance(), first);
    // The later controller gives way together with its whole object, and the first stays the
    // instance.
    EXPECT_EQ(w.world->Find("FireBaseController (2)"), nullptr);
    w.world->Destroy(&first->GetObject());
    w.Frames(1);
    EXPECT_EQ(FireBaseController::Instance(), nullptr);
    ShellServices::ClickToMode("FarmScene"); // skipped without a controller
    auto names = Names(*w.world);
    // Counts this one name instead of asking for an empty list, because app_open may have been
    // sent while the first controller lived.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ClickToMode_FarmScene"), 0);
}

// The check answers while the run ends: the answer touches only the shared
// status and the service, never the controller that is gone.
TEST(FireBaseController, AnAnswerAfterTheControllerWentIsHarmless) {
    ServicesWorld w;
    AnalyticsSettings s;
    // A short delay leaves time to destroy the controller before the check is answered.
    s.checkSeconds = 0.05;
    s.file = w.folder.File("a.jsonl");
    auto& analytics = *w.world->AddSystem(std::make_unique<Analytics>(*w.world, s));
    auto* f = w.world->CreateObject("FireBaseController")->AddComponent<FireBaseController>();
    w.Frames(1);
    w.world->Destroy(&f->GetObject());
    w.Frames(1);
    // With the controller gone its status can't be asked, so the wait looks at the service, which
    // belongs to the world.
    ASSERT_TRUE(w.PumpUntil([&] { return analytics.Events().size() == 1; }));
    EXPECT_EQ(analytics.Events()[0].name, "app_open");
}
