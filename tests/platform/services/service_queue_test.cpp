/*
 * Checks when ServiceQueue runs its tasks, by queuing them with After or Post and then stepping a
 * ServiceWorld. A task does not run inside the call that queues it but in a later frame, once its
 * delay has passed. The tests also cover tasks that are dropped, and the clock the delays are
 * counted on.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/log.h"
#include "platform/services/service_queue.h"
#include "platform/services/wall_clock.h"
#include "tests/platform/services/service_test_world.h"

using engine::ServiceQueue;

TEST(ServiceQueue, RunsInOrderOfDueTimeNeverInTheCallersFrame) {
    svctest::ServiceWorld w;
    auto& q = ServiceQueue::Of(*w.world);
    std::vector<std::string> ran;
    // Queued out of order on purpose. One frame reaches only the task without delay; the further
    // 0.6 seconds pass 0.1 and then 0.5.
    q.After(0.5, [&] { ran.push_back("late"); });
    q.After(0, [&] { ran.push_back("now"); });
    q.After(0.1, [&] { ran.push_back("soon"); });
    EXPECT_TRUE(ran.empty());
    w.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    w.RunFor(0.6f);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "soon", "late"}));
}

TEST(ServiceQueue, TaskAddedByATaskWaitsForTheNextFrame) {
    svctest::ServiceWorld w;
    auto& q = ServiceQueue::Of(*w.world);
    // With both at -1 the final check fails if neither task ran, since -1 is not -1 + 1.
    long long outerFrame = -1, innerFrame = -1;
    q.After(0, [&] {
        outerFrame = w.world->Time().frameCount;
        q.After(0, [&] { innerFrame = w.world->Time().frameCount; });
    });
    w.Frames(3);
    EXPECT_EQ(innerFrame, outerFrame + 1);
}

TEST(ServiceQueue, GoneReceiversCancelledTasksAndFailuresAreDropped) {
    svctest::ServiceWorld w;
    auto& q = ServiceQueue::Of(*w.world);
    // The flag tells the queue that the receiver has gone. It is set after queuing but before the
    // frame, so it has to be looked at when the task falls due.
    auto gone = std::make_shared<bool>(false);
    int ran = 0;
    q.After(0, [&] { ++ran; }, gone);
    auto id = q.After(0, [&] { ++ran; });
    q.After(0, [] { throw std::runtime_error("boom"); });
    q.After(0, [&] { ++ran; });
    *gone = true;
    q.Cancel(id);
    engine::LogCapture log;
    w.Frames(1);
    // Of the four tasks one has lost its receiver, one is cancelled and one throws. Only the last
    // counts, which also shows that a throwing task does not stop those behind it.
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(q.PendingCount(), 0u);
}

// Answers come on unscaled time: a paused game still hears its services.
TEST(ServiceQueue, DelaysCountUnscaledTimeAndMoveTheVirtualWallClock) {
    svctest::ServiceWorld w;
    auto& q = ServiceQueue::Of(*w.world);
    w.world->SetTimeScale(0);
    bool ran = false;
    q.After(1, [&] { ran = true; });
    w.RunFor(1.05f);
    EXPECT_TRUE(ran);
    EXPECT_NEAR(engine::WallClock::Now(), svctest::kStart + 1.05, 0.05);
}

TEST(ServiceQueue, PostFromAnotherThreadRunsOnTheMainThread) {
    svctest::ServiceWorld w;
    auto& q = ServiceQueue::Of(*w.world);
    std::thread::id ranOn;
    // Joining before the frame makes sure the task is queued by then. A task that did not run
    // would leave ranOn as the id of no thread, and the check would fail.
    std::thread t([&] { q.Post([&] { ranOn = std::this_thread::get_id(); }); });
    t.join();
    w.Frames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
