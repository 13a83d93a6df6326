// Queries: areas under a point (topmost first), overlaps now, contacts of
// the last step.
#include <stdexcept>

#include "tests/platform/physics/contact_probe.h"

namespace physicstest {
namespace {

using engine::ContactArea;

class AreaQueries : public WorldTest {
protected:
    // Keeps the order that OverlapPoint returns, so comparing against a list checks the sorting as
    // well as which areas were hit.
    std::vector<std::string> NamesAt(engine::Vec2 p) {
        std::vector<std::string> out;
        for (ContactArea* a : Physics().OverlapPoint(p)) out.push_back(a->GetObject().Name());
        return out;
    }
};

TEST_F(AreaQueries, OverlapPointOrdersBySortKeyThenDepthThenNewest) {
    auto* back = Box("Back", {0, 0}, {4, 4});
    auto* front = Box("Front", {0, 0}, {4, 4});
    auto* near = Box("Near", {0, 0}, {4, 4});
    near->SetLocalPosition({0, 0, -1});
    auto* far = Box("Far", {0, 0}, {4, 4});
    far->SetLocalPosition({0, 0, 10}); // a dragged item at z = 10 ...
    Box("Elsewhere", {10, 0});
    // Sort keys are equal here, so the smaller z wins: Near at -1, then the two at 0, then Far at
    // 10. Front comes before Back because it was made later.
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"Near", "Front", "Back", "Far"}));

    // ... is still on top when the renderer draws it later.
    Physics().SetSortKeyProvider([far](const engine::Object& o) { return &o == far ? 5 : 0; });
    // Far's key of 5 outranks its depth. The others share key 0 and keep the order they had
    // before.
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"Far", "Near", "Front", "Back"}));
    EXPECT_TRUE(Physics().IsAbove(A(far), A(near)));
    EXPECT_FALSE(Physics().IsAbove(A(back), A(front)));
}

TEST_F(AreaQueries, OverlapPointSkipsAreasThatAreNotLive) {
    auto* off = Box("Off", {0, 0});
    auto* hidden = Box("Hidden", {0, 0});
    auto* dying = Box("Dying", {0, 0});
    Box("On", {0, 0});
    A(off).SetEnabled(false);
    hidden->SetActive(false);
    world.Destroy(dying);
    // No step runs after the changes above, so a disabled area, a hidden object and one queued for
    // destruction must drop out of queries at once.
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"On"}));
}

TEST_F(AreaQueries, AFailingSortKeyProviderCountsAsZeroAndIsLogged) {
    Box("A", {0, 0});
    Box("B", {0, 0});
    Physics().SetSortKeyProvider([](const engine::Object&) -> int { throw std::runtime_error("no sprite"); });
    // The capture has to exist before the query, since the provider is called and throws while the
    // areas are being sorted.
    engine::LogCapture capture;
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(capture.Contains("no sprite"));
}

TEST_F(AreaQueries, OverlapsIsGeometryNowAndTouchingIsTheLastStep) {
    auto* a = Box("A", {0, 0});
    auto* b = Box("B", {0.5f, 0});
    auto* c = Box("C", {5, 0});
    // A spans x from -0.5 to 0.5 and B from 0 to 1, so their shapes overlap before any step has
    // run.
    EXPECT_TRUE(Physics().Overlaps(A(a), A(b)));
    EXPECT_FALSE(Physics().Touching(A(a), A(b))); // no step yet
    StepOnce();
    // The arguments are swapped compared with the check above: a contact has no first or second
    // side.
    EXPECT_TRUE(Physics().Touching(A(b), A(a)));
    EXPECT_EQ(Physics().TouchingAreas(A(a)), (std::vector<ContactArea*>{&A(b)}));
    EXPECT_FALSE(Physics().Touching(A(a), A(c)));

    A(b).SetEnabled(false);
    // Switching the area off shows here without another step.
    EXPECT_FALSE(Physics().Overlaps(A(a), A(b)));
    EXPECT_FALSE(Physics().Overlaps(A(a), A(a))); // same object
}

} // namespace
} // namespace physicstest
