// Weak callbacks: they reach their target while it lives and do nothing once
// its destruction has taken effect.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/event.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"

using namespace engine;

namespace {

struct Counter : Component {
    int hits = 0;
    std::string last;
    void Hit() { ++hits; }
    void Say(const std::string& word) { last = word; }
    int Twice(int x) const { return 2 * x; }
};

class WeakCallTest : public ::testing::Test {
protected:
    World world;
    Counter* counter = nullptr;
    void SetUp() override {
        world.CreateScene("s");
        counter = world.CreateObject("c")->AddComponent<Counter>();
    }
    void DestroyCounter() {
        world.Destroy(&counter->GetObject());
        world.Step(1 / 60.f);
    }
};

TEST_F(WeakCallTest, ReachesTheTargetUntilItsDestructionTakesEffect) {
    Event<> tapped;
    Event<std::string> said;
    tapped.Add(WeakCall(counter, &Counter::Hit));
    said.Add(WeakCall(counter, &Counter::Say));
    tapped.Invoke();
    said.Invoke("moo");
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->last, "moo");

    world.Destroy(&counter->GetObject());
    tapped.Invoke(); // queued for destruction, still there until the frame ends
    EXPECT_EQ(counter->hits, 2);
    world.Step(1 / 60.f);
    tapped.Invoke(); // the counter's memory is gone: this must not touch it
    said.Invoke("baa");
}

TEST_F(WeakCallTest, ALambdaGetsTheTargetFirstAndTheCallbackArgumentsAfter) {
    std::string extra = "!";
    std::function<void(int, const std::string&)> call =
        WeakCall(counter, [extra](Counter& c, int n, const std::string& word) {
            c.hits += n;
            c.last = word + extra;
        });
    call(3, "oink");
    EXPECT_EQ(counter->hits, 3);
    EXPECT_EQ(counter->last, "oink!");
}

TEST_F(WeakCallTest, ACallbackThatReturnsGivesTheDefaultOnceTheTargetIsGone) {
    std::function<int(int)> twice = WeakCall(counter, &Counter::Twice);
    EXPECT_EQ(twice(21), 42);
    DestroyCounter();
    EXPECT_EQ(twice(21), 0);
}

} // namespace
