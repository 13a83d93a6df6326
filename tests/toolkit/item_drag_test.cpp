// The toolkit's drag items, ItemDrag and ItemDragInBar, pressed and dragged
// through the input system on the virtual clock: when they can be touched,
// how they follow the finger, glide home, pulse and finish.
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/tween/tween.h"
#include "tests/toolkit/drag_fixture.h"
#include "toolkit/drag/drag_step_reaction.h"
#include "toolkit/drag/item_drag.h"

namespace {

// A scene controller that counts the drag steps finished in its world.
class StepCounter : public engine::Component, public DragStepReaction {
    ENGINE_COMPONENT(StepCounter, engine::Component)
public:
    // Names are kept in the order of the calls, repeats included, so a step reported twice shows
    // up as two entries.
    std::vector<std::string> finished;
    void DragStepFinished(engine::Object& item) override { finished.push_back(item.Name()); }
};

} // namespace

ENGINE_DEFINE_COMPONENT(StepCounter)
void StepCounter::Describe(engine::TypeBuilder<StepCounter>&) {}

namespace dragtest {
namespace {

// Counts an event's firings with the game time of each.
struct Fired {
    std::vector<double> at;
    void Watch(engine::Event<>& e, const engine::World& w) {
        // The listener holds the address of this Fired and of the world. A Fired must therefore
        // stay where it is once it watches an event, since a copy would not receive later firings.
        e.Add([this, &w] { at.push_back(w.Time().time); });
    }
    int Count() const { return int(at.size()); }
};

float ScaleX(const engine::Component& c) { return c.GetObject().LocalScale().x; }

// Whether the scale moves over the next half second (the idle pulse).
bool Pulsing(DragWorld& w, const engine::Component& c) {
    // Each frame is compared with the first scale, not with the frame before, so a slow pulse
    // still adds up to more than 0.005. All 30 frames run even after movement is seen: callers
    // count on the clock moving on by exactly half a second.
    const float first = ScaleX(c);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        w.Frames(1);
        moved = moved || std::abs(ScaleX(c) - first) > 0.005f;
    }
    return moved;
}

TEST(ItemDrag, TouchableOnlyOnceInPlaceAndAfterItsDelay) {
    struct Case {
        bool entryMove;
        float tooEarly, inTime; // seconds after the first frame
    };
    // The bounds enclose readiness at about 1.5 s with the entry move and 0.5 s without it, so the
    // move adds about a second before the delay.
    for (Case c : {Case{true, 1.4f, 1.6f}, Case{false, 0.4f, 0.6f}}) {
        SCOPED_TRACE(c.entryMove ? "with the entry move" : "without it");
        DragWorld w;
        ItemDrag* item = w.Item<ItemDrag>("Sponge", {2, 1});
        item->m_HasActiveAnimation = c.entryMove;
        item->m_FromPosition = {-9, 1, 0};
        Fired pressed;
        pressed.Watch(item->m_OnDragging, w.world);
        w.Frames(1);
        const double start = w.Now();
        if (c.entryMove) EXPECT_LT(Where(*item).x, -8) << "comes in from the left";
        else EXPECT_TRUE(Near(Where(*item), {2, 1}));
        EXPECT_TRUE(Near(item->m_DefaultPosition, {2, 1})) << "the rest place is where the scene put it";

        w.Run(c.tooEarly - float(w.Now() - start));
        w.finger.Tap(Where(*item));
        EXPECT_EQ(pressed.Count(), 0) << "pressed before it was ready";
        EXPECT_TRUE(Near(Where(*item), {2, 1})) << "in place";
        // The tap may use frames of its own, so the wait is whatever is left of inTime since the
        // first frame: 1.6 - 1.4 = 0.2 s if the tap took none.
        w.Run(c.inTime - float(w.Now() - start));
        w.finger.Tap(Where(*item));
        EXPECT_EQ(pressed.Count(), 1);
    }
}

TEST(ItemDrag, FollowsTheGrabPointAndGlidesHomeAfterTheRelease) {
    for (bool rollBack : {true, false}) {
        SCOPED_TRACE(rollBack ? "roll back" : "no roll back");
        DragWorld w;
        ItemDrag* item = w.Item<ItemDrag>("Sponge", {0, 0});
        item->m_HasActiveAnimation = false;
        item->m_HasRollBack = rollBack;
        Fired released;
        released.Watch(item->m_OnEndDrag, w.world);
        w.Run(1);

        // The press is off centre by (0.3, 0.2), and the item keeps that distance: with the finger
        // at (3, 1) it stands at (2.7, 0.8).
        w.finger.Down({0.3f, 0.2f});
        w.finger.MoveTo({3, 1});
        EXPECT_TRUE(Near(Where(*item), {2.7f, 0.8f})) << "keeps the grab point";
        EXPECT_EQ(item->GetObject().Position().z, 0);
        w.finger.Up();
        EXPECT_EQ(released.Count(), 1);
        w.Run(0.08f);
        EXPECT_TRUE(Near(Where(*item), {2.7f, 0.8f})) << "still for 0.1 s";
        // With the 0.08 s before it this makes 0.68 s, enough for the 0.1 s pause and the whole
        // glide. Without roll back the item stays where it was dropped, but it still returns to
        // Idle and pulses.
        w.Run(0.6f);
        EXPECT_TRUE(Near(Where(*item), rollBack ? Vec2{0, 0} : Vec2{2.7f, 0.8f}));
        EXPECT_EQ(item->GetState(), DragItemBase::State::Idle);
        EXPECT_TRUE(Pulsing(w, *item));
    }
}

TEST(ItemDrag, APressDuringTheGlideHomeKeepsTheItemUnderTheFinger) {
    DragWorld w;
    ItemDrag* item = w.Item<ItemDrag>("Sponge", {0, 0});
    item->m_HasActiveAnimation = false;
    w.Run(1);
    w.finger.Drag({0, 0}, {4, 0});
    w.Run(0.5f); // gliding back, part of the way

    const Vec2 caught = Where(*item);
    // These bounds make sure that the item was caught in mid-glide. If it were already home or had
    // not set off, the rest of the test would prove nothing.
    ASSERT_GT(caught.x, 0.3f);
    ASSERT_LT(caught.x, 3.9f);
    w.finger.Down(caught);
    // The item was caught at its centre, so its place must equal the finger's. A glide left
    // running would pull it away by more than the hundredth that Near allows.
    for (int i = 0; i < 60; ++i) {
        w.finger.MoveTo(caught + Vec2{0, 0.02f * float(i)}, 0);
        ASSERT_TRUE(Near(Where(*item), w.finger.At())) << "frame " << i;
    }
    w.finger.Up();
    w.Run(0.7f);
    EXPECT_TRUE(Near(Where(*item), {0, 0})) << "and home after the next release";
}

TEST(ItemDrag, FinishLeavesOnceAndTellsTheSceneOnce) {
    DragWorld w;
    // Nothing links the item to this controller. The item has to find it in the world through
    // DragStepReaction.
    StepCounter* scene = w.Make("Manager", {0, 0})->AddComponent<StepCounter>();
    ItemDrag* item = w.Item<ItemDrag>("Sponge", {1, 0});
    item->m_FromPosition = {-9, 0, 0};
    Fired ended, next;
    ended.Watch(item->m_OnEndDrag, w.world);
    next.Watch(item->m_NextStep, w.world);
    w.Run(2);
    w.finger.Down(Where(*item));
    w.finger.MoveTo({3, 2}); // finished while the child still holds it

    const double called = w.Now();
    item->Finish();
    // The second call must change nothing: the end of the drag and the scene's notice are each
    // counted once. The first call ends the drag by itself, with the finger still down.
    item->Finish();
    EXPECT_EQ(ended.Count(), 1);
    EXPECT_FALSE(item->m_Box2D->Enabled());
    EXPECT_EQ(scene->finished, std::vector<std::string>{"Sponge"});
    w.finger.MoveTo({4, 3});
    w.Run(0.55f);
    EXPECT_TRUE(Near(Where(*item), {1, 0})) << "home first, not following the finger";
    w.finger.Up();
    w.Run(1.5f);
    EXPECT_TRUE(Near(Where(*item), {-9, 0})) << "then gone";
    ASSERT_EQ(next.Count(), 1);
    // Home and away together take 2.1 s, counted from the first Finish. The allowance is two and a
    // half frames, about 0.04 s, since events can only fall on frames.
    EXPECT_NEAR(next.at[0] - called, 2.1, 2.5 / 60);
    EXPECT_EQ(ended.Count(), 1) << "the release of a finished item is not heard";
    EXPECT_EQ(item->GetState(), DragItemBase::State::Gone);
}

TEST(ItemDrag, TheHeldItemIgnoresASecondFingerAndLetsGoWhenHidden) {
    DragWorld w;
    ItemDrag* held = w.Item<ItemDrag>("Held", {-2, 0});
    ItemDrag* other = w.Item<ItemDrag>("Other", {2, 0});
    for (ItemDrag* i : {held, other}) i->m_HasActiveAnimation = false;
    Fired otherPressed;
    otherPressed.Watch(other->m_OnDragging, w.world);
    w.Run(1);

    w.finger.Down({-2, 0});
    w.finger.Down({2, 0}); // a second finger: the one pointer is taken
    EXPECT_EQ(otherPressed.Count(), 0);
    w.finger.MoveTo({0, 3});
    EXPECT_TRUE(Near(Where(*held), {0, 3})) << "still the first finger's item, with its own grab point";
    EXPECT_TRUE(Near(Where(*other), {2, 0}));

    held->GetObject().SetActive(false);
    // One frame passes while the item is hidden, and the finger stays down throughout. An item
    // that still kept its hold would follow the next move to y = -3.
    w.Frames(1);
    held->GetObject().SetActive(true);
    w.finger.MoveTo({0, -3});
    EXPECT_TRUE(Near(Where(*held), {0, 3})) << "let go when hidden";
    EXPECT_NE(held->GetState(), DragItemBase::State::Held);
    w.finger.Up();
}

// ---- the bar item ----------------------------------------------------------

engine::Color LookColor(const engine::Component& item) {
    // Works for objects made with DragWorld::Item, whose first child carries the renderer. Neither
    // the child nor the renderer is checked for null, so an item without a picture must not be
    // passed in.
    return item.GetObject().Child(0)->GetComponent<engine::SpriteRenderer>()->color;
}

TEST(ItemDragInBar, WaitsGreyUntilActiveThenPulsesAndIsTouchableAfterItsDelay) {
    DragWorld w;
    ItemDragInBar* item = w.Item<ItemDragInBar>("Comb", {0, 0});
    item->m_HasActiveAnimation = false;
    Fired pressed;
    pressed.Watch(item->m_OnDragging, w.world);
    // Three seconds are far more than the 0.5 s delay, so it is the missing Active, not the delay,
    // that keeps the press out.
    w.Run(3);
    EXPECT_EQ(LookColor(*item).r, 0.5f);
    w.finger.Drag({0, 0}, {3, 0});
    EXPECT_EQ(pressed.Count(), 0) << "never activated: not draggable";
    EXPECT_TRUE(Near(Where(*item), {0, 0}));

    item->Active();
    EXPECT_EQ(LookColor(*item).r, 1.0f);
    w.finger.Tap({0, 0});
    EXPECT_EQ(pressed.Count(), 0) << "0.5 s not over";
    // Pulsing itself uses up 0.5 s. With the 0.1 s after it, the press comes 0.6 s or more after
    // Active, past the 0.5 s delay.
    EXPECT_TRUE(Pulsing(w, *item)) << "from Active on";
    w.Run(0.1f);
    w.finger.Down({0, 0});
    EXPECT_EQ(pressed.Count(), 1);
    EXPECT_EQ(ScaleX(*item), ItemDragInBar::kHeldScale);
    EXPECT_FALSE(Pulsing(w, *item)) << "no pulse while held";
    w.finger.MoveTo({3, 1});
    EXPECT_EQ(item->GetObject().Position().z, ItemDragInBar::kDragDepth);
    w.finger.Up();
    // At 0.55 s after the release the glide is still under way, and at 0.65 s the item is home.
    // The held scale has to last until the glide ends.
    w.Run(0.55f);
    EXPECT_EQ(ScaleX(*item), ItemDragInBar::kHeldScale) << "the pulse waits for the glide to end";
    w.Run(0.1f);
    EXPECT_TRUE(Near(Where(*item), {0, 0}));
    EXPECT_TRUE(Pulsing(w, *item));
}

TEST(ItemDragInBar, ActiveOnStartRestsWhereTheSceneWantsItNotWhereItEntersFrom) {
    DragWorld w;
    ItemDragInBar* item = w.Item<ItemDragInBar>("Dryer", {1, -2});
    item->m_HasActiveOnStart = true;
    item->m_FromPosition = {-8, -2, 0};
    Fired pressed;
    pressed.Watch(item->m_OnDragging, w.world);
    w.Run(1.3f);
    w.finger.Tap({1, -2});
    EXPECT_EQ(pressed.Count(), 0) << "in place, but its delay is counted from there";
    w.Run(0.3f);
    // The drag ends away from both places, so the glide shows which one was stored: (1, -2) from
    // the scene, or the entry point (-8, -2).
    w.finger.Drag({1, -2}, {4, 2});
    EXPECT_EQ(pressed.Count(), 1);
    w.Run(0.7f);
    EXPECT_TRUE(Near(Where(*item), {1, -2}));
}

TEST(ItemDragInBar, APressDuringTheGlideDoesNotRestartThePulseUnderTheFinger) {
    DragWorld w;
    ItemDragInBar* item = w.Item<ItemDragInBar>("Comb", {0, 0});
    item->m_HasActiveAnimation = false;
    item->m_HasActiveOnStart = true;
    w.Run(1);
    w.finger.Drag({0, 0}, {4, 0});
    w.Run(0.35f);
    w.finger.Down(Where(*item));
    EXPECT_FALSE(Pulsing(w, *item));
    EXPECT_FLOAT_EQ(ScaleX(*item), ItemDragInBar::kHeldScale);
    // By now about 1.85 s have passed since the first release, well beyond the 0.65 s a glide
    // needs. A pulse tied to the end of the interrupted glide would have started.
    w.Run(1);
    EXPECT_FLOAT_EQ(ScaleX(*item), ItemDragInBar::kHeldScale);
    w.finger.Up();
}

TEST(ItemDragInBar, FinishGreysItAgainAndAChildlessItemIsFine) {
    DragWorld w;
    ItemDragInBar* item = w.Item<ItemDragInBar>("Comb", {0, 0});
    item->m_HasActiveAnimation = false;
    item->m_HasActiveOnStart = true;
    Object* bare = w.Make("Bare", {3, 0});
    w.Box(bare);
    // This item has no child to grey or colour, so Active and Finish must both get by without a
    // picture, and m_NextStep must still fire.
    auto* childless = bare->AddComponent<ItemDragInBar>();
    childless->m_HasActiveOnStart = true;
    Fired next;
    next.Watch(childless->m_NextStep, w.world);
    w.Run(1);
    EXPECT_EQ(LookColor(*item).r, 1.0f);
    item->Finish();
    childless->Finish();
    EXPECT_EQ(LookColor(*item).r, 0.5f);
    // This is read in the same frame as Finish: the pulse is brought to its end at once and does
    // not leave the item at a scale in between.
    EXPECT_FLOAT_EQ(ScaleX(*item), 1) << "the pulse completed";
    w.Run(2.2f);
    EXPECT_EQ(next.Count(), 1);
}

} // namespace
} // namespace dragtest
