// The character games' drag item: press, follow, release and fly back, and
// what happens when its owner takes it on release.
#include "tests/games/character/character_fixture.h"

namespace charactertest {
namespace {

using DragItem = CharacterTest;

// The grab is off centre by {0.3, 0.2} and that offset is kept: with the finger at {2.3, -0.8} the
// item stands at {2, -1}. While held, its drawing order rises by 10, from 5 to 15, and its scale
// of 1.4 goes to one.
TEST_F(DragItem, FollowsTheFingerFromWhereItWasGrabbedDrawingHigherAtNaturalSize) {
    ItemDrag* d = Draggable("Item", {0, 0});
    d->GetObject().SetLocalScale(Vec3{1.4f, 1.4f, 1});
    int starts = 0;
    d->onStartDrag.Add([&] { ++starts; });
    Frames(1);
    Input().InjectPointerDownAt({0.3f, 0.2f});
    Frames(1);
    EXPECT_TRUE(d->isDrag);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(d->GetObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, 15);
    EXPECT_EQ(d->GetObject().LocalScale(), Vec3::One());
    Input().InjectPointerMoveAt({2.3f, -0.8f});
    Frames(1);
    EXPECT_NEAR(d->GetObject().Position().x, 2, 1e-4);
    EXPECT_NEAR(d->GetObject().Position().y, -1, 1e-4);
}

TEST_F(DragItem, ReleasedItTellsItsOwnerFirstThenFliesBackWithItsAreaOff) {
    struct Case { MouseUpType type; float seconds; };
    for (Case c : {Case{MouseUpType::Back, 0.5f}, Case{MouseUpType::Normal, 0.01f}}) {
        SCOPED_TRACE(int(c.type));
        ItemDrag* d = Draggable("Item", {0, 0});
        d->mouseUpType = c.type;
        std::vector<std::string> events;
        d->onStopDrag.Add([&] {
            events.push_back("stop");
            EXPECT_FALSE(d->isBack) << "told before the flight starts";
            EXPECT_EQ(d->GetObject().Position(), (Vec3{3, 0, 0}));
        });
        d->onEndDrag.Add([&] { events.push_back("end"); });
        Frames(1);
        Hold(*d, {3, 0});
        Release();
        const double released = Now();
        if (c.type == MouseUpType::Back) { // the snap is over within the frame of the release
            EXPECT_EQ(events, (std::vector<std::string>{"stop"}));
            EXPECT_TRUE(d->isBack);
            EXPECT_FALSE(d->box->Enabled()) << "no contact on the way back";
            EXPECT_FALSE(d->ReadyForTouch());
        }
        ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }, 2));
        EXPECT_NEAR(Now() - released, c.seconds, kFrame + 1e-3);
        EXPECT_EQ(events.back(), "end");
        EXPECT_EQ(d->GetObject().Position(), Vec3{});
        EXPECT_TRUE(d->box->Enabled());
        EXPECT_TRUE(d->ReadyForTouch());
        // The callbacks hold this pass's locals by reference, so the item is removed before they
        // go out of scope.
        ClearScene();
    }
}

// Each part leaves the finger in an awkward state: pressed before the item is switched on, still
// down while it is switched off and on again, and down when it is hidden.
TEST_F(DragItem, TakesNoPressWhileSwitchedOffAndLetsGoWhenSwitchedOffOrHiddenWhileHeld) {
    ItemDrag* d = Draggable("Item", {0, 0}, false);
    int stops = 0;
    d->onStopDrag.Add([&] { ++stops; });
    Frames(1);
    Input().InjectPointerDownAt({0, 0});
    Frames(1);
    EXPECT_FALSE(d->isDrag);
    // The item comes on under a finger that is already down. Such a press was never its own, so
    // the release must not count as a stop.
    d->SetEnabled(true);
    Release();
    EXPECT_EQ(stops, 0) << "a release of a press it did not take";

    Input().InjectPointerDownAt({0, 0});
    Frames(1);
    ASSERT_TRUE(d->isDrag);
    // Switching off ends the drag without telling the owner: stops is still 0 at the end, so
    // owners cannot rely on onStopDrag here.
    d->SetEnabled(false);
    EXPECT_FALSE(d->isDrag);
    Input().InjectPointerMoveAt({3, 3});
    Frames(2);
    d->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(d->GetObject().Position(), Vec3{}) << "it does not jump to the finger when it comes back";
    Release();
    EXPECT_EQ(stops, 0);

    Input().InjectPointerDownAt({0, 0});
    Frames(1);
    d->GetObject().SetActive(false);
    EXPECT_FALSE(d->isDrag);
}

// A placed item hides itself inside onStopDrag; the release must not go on
// to fly the hidden item home and report its arrival half a second later.
TEST_F(DragItem, AnOwnerThatTakesTheItemOnReleaseEndsTheReleaseThere) {
    struct Case { const char* name; std::function<void(ItemDrag&)> take; };
    for (const Case& c : {Case{"hidden", [](ItemDrag& d) { d.GetObject().SetActive(false); }},
                          Case{"switched off", [](ItemDrag& d) { d.SetEnabled(false); }}}) {
        SCOPED_TRACE(c.name);
        ItemDrag* d = Draggable("Item", {-1, 0});
        int ends = 0;
        d->onStopDrag.Add([&] { c.take(*d); });
        d->onEndDrag.Add([&] { ++ends; });
        Frames(1);
        // The item is dropped away from its start, so standing at {-1, 0} after the release shows
        // that it was put back without a flight.
        Hold(*d, {2, 1});
        Release();
        EXPECT_FALSE(d->isDrag);
        EXPECT_FALSE(d->isBack);
        EXPECT_TRUE(d->box->Enabled()) << "its area is left as the owner left it";
        EXPECT_EQ(d->GetObject().Position(), (Vec3{-1, 0, 0})) << "it waits at its start position";
        // 1.5 s is longer than the 0.5 s flight home, so a flight started by mistake would have
        // reported its end by now.
        Run(1.5f);
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(d->GetObject().Position(), (Vec3{-1, 0, 0}));
        ClearScene();
    }
}

// The two calls differ in what the owner can expect: StopDrag leaves the area off and never
// reports an end, while Deactived switches the area on again and reports one end on arrival.
TEST_F(DragItem, StopDragSnapsBackWithoutEndingAndDeactivedFliesBackInASecondAndEnds) {
    ItemDrag* d = Draggable("Item", {0, 0});
    int ends = 0;
    d->onEndDrag.Add([&] { ++ends; });
    Frames(1);
    d->GetObject().SetPosition({2, 2, 0});
    d->StopDrag();
    Run(0.5f);
    EXPECT_EQ(d->GetObject().Position(), Vec3{});
    EXPECT_FALSE(d->box->Enabled()) << "after a stop the area stays off";
    EXPECT_EQ(ends, 0);

    d->GetObject().SetPosition({2, 2, 0});
    d->Deactived();
    // The flight takes one second: nothing is reported at 0.9 s, and the end has come by 1.05 s.
    Run(0.9f);
    EXPECT_EQ(ends, 0);
    Run(0.15f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(d->box->Enabled());
    EXPECT_EQ(d->GetObject().Position(), Vec3{});
}

// The new start is given before the item has had a frame, so its own start-up must not replace it
// with the place it was built at, {0, 0}.
TEST_F(DragItem, ResetPositionMovesTheStartEvenBeforeTheFirstFrame) {
    ItemDrag* d = Draggable("Item", {0, 0});
    d->ResetPosition({1, -2, 0});
    Frames(2);
    EXPECT_EQ(d->startPositon, (Vec3{1, -2, 0}));
    Drag(*d, {3, 3});
    Run(0.6f);
    EXPECT_EQ(d->GetObject().Position(), (Vec3{1, -2, 0}));
}

} // namespace
} // namespace charactertest
