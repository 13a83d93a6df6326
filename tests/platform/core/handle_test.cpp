// Handle equality means "the same target": it holds across the target's
// destruction, and two handles whose different targets are both gone differ.
#include <gtest/gtest.h>

#include "platform/core/world.h"

using namespace engine;

namespace {

// Compares handles whose targets are alive, gone or were never set, then handles of base and
// derived type to one component. Targets are destroyed through the world and a step is run before
// the comparisons, so that the handles have expired by then. A table lists each pair with the
// expected answer, and both == and != are checked against it.
TEST(HandleTest, EqualityMeansTheSameTarget) {
    World world;
    world.CreateScene("s");
    Object* a = world.CreateObject("a");
    Object* b = world.CreateObject("b");
    Object* kept = world.CreateObject("kept");
    Handle<Object> a1(a), a2(a), b1(b), k(kept), empty;
    world.Destroy(a);
    world.Destroy(b);
    world.Step(1 / 60.f);
    ASSERT_FALSE(a1);
    ASSERT_FALSE(b1);

    struct Case {
        const char* what;
        // Held by reference; the temporaries in the table below live as long as the array, because
        // they are bound in its brace initialiser.
        const Handle<Object>& x;
        const Handle<Object>& y;
        bool equal;
    };
    // Equality is not transitive here: a1 and b1 each equal the empty handle, yet differ from each
    // other.
    const Case cases[] = {
        {"an expired handle and itself", a1, a1, true},
        {"two handles to one target that has gone", a1, a2, true},
        {"handles to two different targets that have both gone", a1, b1, false},
        {"an expired handle and an empty one", a1, empty, true},
        {"an empty handle and an expired one", empty, b1, true},
        {"two empty handles", empty, Handle<Object>(), true},
        {"a live handle and an expired one", k, a1, false},
        {"a live handle and an empty one", k, empty, false},
        {"two handles to one live target", k, Handle<Object>(kept), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.x == c.y, c.equal) << c.what;
        EXPECT_EQ(c.x != c.y, !c.equal) << c.what;
    }
    EXPECT_TRUE(a1 == nullptr) << "an expired handle reads as nullptr";
    EXPECT_TRUE(k == kept);
}

TEST(HandleTest, AHandleToABaseEqualsOneToTheDerivedTarget) {
    World world;
    world.CreateScene("s");
    struct Part : Component {};
    Part* p = world.CreateObject("o")->AddComponent<Part>();
    Handle<Part> derived(p);
    // One handle is converted from Handle<Part>, the other made from an upcast pointer; both must
    // identify the same target.
    Handle<Component> base(derived), direct(static_cast<Component*>(p));
    EXPECT_TRUE(base == direct);
    world.Destroy(p);
    world.Step(1 / 60.f);
    EXPECT_TRUE(base == direct) << "still the same target once it has gone";
}

} // namespace
