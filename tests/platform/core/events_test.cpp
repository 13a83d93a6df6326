// Events, wiring by name and named operations sent upwards (engine rule 10).
#include <gtest/gtest.h>

#include "tests/platform/core/test_components.h"

using namespace engine;
using enginetest::Receiver;

namespace {

// Checks the ways a call finds its handlers: lambdas added to an Event, bindings that name an
// operation on an object, and operations sent to an object or up through its parents. Each test
// gets a fresh world, and Receiver components record the integers they take in got, so the
// expected lists show which calls arrived and in what order. The last test covers how one argument
// reads as int, float and bool.
class Events : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.CreateScene("s");
};

TEST_F(Events, CodeHandlersCanBeAddedAndRemovedWhileFiring) {
    Event<int> e;
    std::vector<int> got;
    int second = 0;
    int first = e.Add([&](int v) {
        got.push_back(v);
        // Runs again on Invoke(2), when second has already been removed, so removing a stale id
        // must do no harm.
        e.Remove(second);
    });
    second = e.Add([&](int v) { got.push_back(v * 10); });
    e.Invoke(1); // the snapshot still calls the second handler this time
    e.Invoke(2);
    e.Remove(first);
    e.Invoke(3);
    EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
}

TEST_F(Events, BindingsCallNamedOperationsWithFixedOrEventArgument) {
    Object* target = world.CreateObject("Target");
    auto* rec = target->AddComponent<Receiver>();
    Event<int> e;
    e.bindings.push_back({target, "Receiver", "Take", {}});
    // An empty type name accepts whichever component has the operation, and a fixed argument
    // replaces the event's: Invoke(5) delivers 42 here but 5 through the binding above.
    e.bindings.push_back({target, "", "Take", OpArg(42)});
    e.bindings.push_back({target, "Other", "Take", {}});   // wrong type: skipped
    e.bindings.push_back({target, "", "Missing", {}});     // no receiver: ignored
    LogCapture log;
    e.Invoke(5);
    EXPECT_EQ(rec->got, (std::vector<int>{5, 42}));
    world.Destroy(target);
    world.Step(0.016f);
    e.Invoke(6); // target gone: nothing happens
    EXPECT_TRUE(log.Contains("gone"));
}

TEST_F(Events, SendUpwardsReachesParentsAndIsIgnoredWithoutReceiver) {
    Object* grand = world.CreateObject("Grand");
    Object* parent = world.CreateObject("Parent", grand);
    Object* child = world.CreateObject("Child", parent);
    auto* g = grand->AddComponent<Receiver>();
    auto* p = parent->AddComponent<Receiver>();
    // The result counts receivers reached: parent and grand make 2, as child has no Receiver.
    EXPECT_EQ(SendUpwards(*child, "Take", 3), 2);
    EXPECT_EQ(g->got, (std::vector<int>{3}));
    EXPECT_EQ(p->got, (std::vector<int>{3}));
    EXPECT_EQ(SendUpwards(*child, "NoSuchOperation", 1), 0);
    EXPECT_EQ(SendTo(*child, "Take", 1), 0);
}

TEST_F(Events, OperationArgumentsConvertLeniently) {
    struct Case { OpArg arg; int asInt; float asFloat; bool asBool; };
    for (const Case& c : {Case{OpArg(3), 3, 3.f, true}, Case{OpArg(2.5f), 2, 2.5f, true}, Case{OpArg(false), 0, 0.f, false},
                          Case{OpArg(), 0, 0.f, false}}) {
        EXPECT_EQ(OpArgInt(c.arg), c.asInt);
        EXPECT_FLOAT_EQ(OpArgFloat(c.arg), c.asFloat);
        EXPECT_EQ(OpArgBool(c.arg), c.asBool);
    }
}

} // namespace
