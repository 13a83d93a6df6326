// The farm's drag item and the tools built on it: press, follow, release and
// glide back; what a tool remembers and acts on; the can and the pump; the
// items set down once on their spot; the effects.
#include "games/farm/animator_access.h"
#include "games/farm/sprite_access.h"
#include "platform/render/sprite_renderer.h"
#include "tests/games/farm/farm_fixture.h"
#include "toolkit/next_touch.h"

namespace farmtest {
namespace {

// These tests drive ItemDrag alone, with no tool around it, so its press, follow and return rules
// are checked apart from what a tool does with a drop.
class DragItem : public FarmTest {
protected:
    // A lone draggable box at (0, 0) on a farm that is past its first stages.
    ItemDrag* Lone(FarmParts&, MouseUpType type) {
        Object* o = world.CreateObject("Lone");
        // The resting order is 7; the held item is expected at 17, ten higher.
        o->AddComponent<engine::SpriteRenderer>()->sortingOrder = 7;
        o->AddComponent<engine::BoxArea>()->size = {1, 1};
        auto* d = o->AddComponent<ItemDrag>();
        d->mouseUpType = type;
        return d;
    }
};

TEST_F(DragItem, FollowsTheFingerFromWhereItWasGrabbedAndDrawsHigher) {
    FarmParts p = Build(1, 11);
    ItemDrag* d = Lone(p, MouseUpType::Back);
    // The scale starts away from one, so the later check for Vec3::One shows that the press itself
    // sets it.
    d->GetObject().SetLocalScale(Vec3{1.3f, 1.3f, 1});
    Frames(1);
    Input().InjectPointerDownAt({0.3f, 0.2f}); // off centre
    Frames(1);
    EXPECT_TRUE(d->isDrag);
    EXPECT_EQ(SpriteAccess::SortingOrder(&d->GetObject()), 17);
    EXPECT_EQ(d->GetObject().LocalScale(), Vec3::One());
    // The grab offset (0.3, 0.2) is kept: a finger at (2.3, -0.8) puts the item at (2, -1).
    // Without the offset the item's centre would jump to the finger.
    Input().InjectPointerMoveAt({2.3f, -0.8f});
    Frames(1);
    EXPECT_NEAR(d->GetObject().Position().x, 2, 1e-4);
    EXPECT_NEAR(d->GetObject().Position().y, -1, 1e-4);
}

TEST_F(DragItem, ReleasedItTellsItsOwnerThenGlidesBackWithItsAreaOff) {
    // The expected glide time in seconds, measured from the release: half a second for Back,
    // almost nothing for Normal.
    struct Case { MouseUpType type; float back; };
    for (Case c : {Case{MouseUpType::Back, 0.5f}, Case{MouseUpType::Normal, 0.01f}}) {
        SCOPED_TRACE(int(c.type));
        FarmParts p = Build(1, 11);
        ItemDrag* d = Lone(p, c.type);
        std::vector<std::string> events;
        // The event text records isBack at the moment of the call, so a stop raised after the
        // return has begun gives another string and fails the comparisons below.
        d->onStopDrag.Add([&] { events.push_back(d->isBack ? "stop after return began" : "stop"); });
        d->onEndDrag.Add([&] { events.push_back("end"); });
        d->onStopDrag.Add([&] { EXPECT_EQ(d->GetObject().Position(), (Vec3{3, 0, 0})) << "told before it moves"; });
        Frames(1);
        Hold(*d, {3, 0});
        Release();
        const double released = Now();
        // A glide of 0.01 seconds can be over within a single frame, so the state midway is
        // checked only for the half-second one.
        if (c.type == MouseUpType::Back) {
            EXPECT_EQ(events, (std::vector<std::string>{"stop"}));
            EXPECT_TRUE(d->isBack);
            EXPECT_FALSE(d->box->Enabled()) << "no contact on the way back";
        }
        ASSERT_TRUE(RunUntil([&] { return !events.empty() && events.back() == "end"; }, 2));
        // The world moves in whole frames, so the end may be noticed up to one frame late; the
        // extra 0.001 covers rounding.
        EXPECT_NEAR(Now() - released, c.back, kFrame + 0.001);
        EXPECT_EQ(events, (std::vector<std::string>{"stop", "end"}));
        EXPECT_EQ(d->GetObject().Position(), Vec3{});
        EXPECT_TRUE(d->box->Enabled());
        EXPECT_FALSE(d->isBack);
        // Both cases share one world. The drag items of this round are destroyed, and a frame is
        // run, before the next Build makes new ones.
        for (auto* o : world.FindObjectsOfType<ItemDrag>(true)) world.Destroy(&o->GetObject());
        Frames(1);
    }
}

TEST_F(DragItem, ADisabledItemTakesNoPressAndOneDisabledWhileHeldLetsGo) {
    FarmParts p = Build(1, 11);
    ItemDrag* d = Lone(p, MouseUpType::Back);
    d->SetEnabled(false);
    Frames(1);
    // PointerDown is called directly, past the hit test on the area, so the item itself must
    // refuse the press while it is disabled.
    d->PointerDown();
    EXPECT_FALSE(d->isDrag);

    d->SetEnabled(true);
    Input().InjectPointerDownAt({0, 0});
    Frames(1);
    ASSERT_TRUE(d->isDrag);
    d->SetEnabled(false); // what the can does while it fills
    EXPECT_FALSE(d->isDrag);
    // The finger moves on while the item is off. If the drag had only been paused, the item would
    // turn up at (4, 4) once enabled again.
    Input().InjectPointerMoveAt({4, 4});
    Frames(2);
    d->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(d->GetObject().Position(), Vec3{}) << "does not jump to the finger when it comes back";
    // The finger is still down from the press that was cancelled. Lifting it must not raise
    // onStopDrag, or a tool would act on a drop that did not happen.
    int stops = 0;
    d->onStopDrag.Add([&] { ++stops; });
    Release();
    EXPECT_EQ(stops, 0);

    // A fresh press has to work after the cancelled one; this one is then ended by hiding the
    // object instead of disabling the component.
    Input().InjectPointerDownAt({0, 0});
    Frames(1);
    d->GetObject().SetActive(false); // hiding it lets go too
    EXPECT_FALSE(d->isDrag);
}

class PlotToolUse : public FarmTest {};

TEST_F(PlotToolUse, AMissComesBackToTheRestPlaceOnScreen) {
    // Build takes the number of plots and then the stage; stage 5 is the one that brings in the
    // spade.
    FarmParts p = Build(2, 5);
    ItemDrag& spade = DragOf(*p.spade);
    ASSERT_TRUE(WaitReady(spade));
    Drag(spade, {0, 3}); // nowhere
    ASSERT_TRUE(WaitReady(spade));
    EXPECT_EQ(spade.GetObject().Position(), p.spade->moveTo);
    // startPositon is where a miss glides to. It must no longer be moveForm, the off-screen place
    // the tool came in from, or a miss would carry the spade out of reach.
    EXPECT_NE(spade.startPositon, p.spade->moveForm);
    for (auto& plot : p.plots) EXPECT_FALSE(plot.dig->started);
}

TEST_F(PlotToolUse, AReleaseOverAStepActsOnceAndForgetsIt) {
    FarmParts p = Build(2, 5);
    ItemDrag& spade = DragOf(*p.spade);
    ASSERT_TRUE(WaitReady(spade));
    Hold(spade, p.plots[0].Center());
    // The target is stored while the tool is held over the plot. The release acts on that stored
    // value and then clears it, so a later release elsewhere has nothing left to act on.
    EXPECT_EQ(p.spade->_target.Get(), p.plots[0].dig);
    Release();
    EXPECT_TRUE(p.plots[0].dig->started);
    EXPECT_EQ(p.spade->_target.Get(), nullptr);
    // the same plot again, and a release anywhere: nothing more
    ASSERT_TRUE(WaitReady(spade));
    Drag(spade, p.plots[0].Center());
    ASSERT_TRUE(WaitReady(spade));
    Drag(spade, {0, 3});
    EXPECT_EQ(std::count_if(logs.Lines().begin(), logs.Lines().end(),
                            [](auto& l) { return l.text.find("already started") != std::string::npos; }),
              0) << "the started plot's area is off, so the tool never touched it";
    EXPECT_FALSE(p.plots[1].dig->started);
}

TEST_F(PlotToolUse, AQuickDragAcrossTwoPlotsActsOnTheSecondOnly) {
    FarmParts p = Build(2, 5);
    ItemDrag& spade = DragOf(*p.spade);
    ASSERT_TRUE(WaitReady(spade));
    Hold(spade, p.plots[0].Center());
    Input().InjectPointerMoveAt(p.plots[1].Center());
    // These frames let the contacts change from the first plot to the second before the release
    // reads the target.
    Frames(3);
    Release();
    EXPECT_FALSE(p.plots[0].dig->started);
    EXPECT_TRUE(p.plots[1].dig->started);
}

// A wide tool can touch two plots at once: leaving one must not make it
// forget the other, and it acts on the plot under its centre.
TEST_F(PlotToolUse, LeavingANeighbourKeepsThePlotTheToolRestsOn) {
    FarmParts p = Build(4, 5);
    ItemDrag& spade = DragOf(*p.spade);
    // The static_cast is unchecked, so it is valid only while the spade's area is a BoxArea. A
    // width of 3.4 reaches 1.7 to each side, enough to touch two neighbouring plots.
    static_cast<engine::BoxArea*>(p.spade->colliderActived.Get())->size = {3.4f, 1.4f};
    ASSERT_TRUE(WaitReady(spade));
    // Indices count from zero while the comments here count plots from one, so plots[1] is plot 2
    // and plots[2] is plot 3.
    const Vec2 a = p.plots[1].Center();
    Hold(spade, a + Vec2{1.0f, 0}); // over plot 2 and the edge of plot 3
    // The tool's right edge goes from 1.0 + 1.7 = 2.7 to 0.3 + 1.7 = 2.0 past the centre of plot
    // 2. That ends the contact with plot 3, and the leave must clear only plot 3.
    Input().InjectPointerMoveAt(a + Vec2{0.3f, 0}); // off plot 3 again
    Frames(3);
    Release();
    EXPECT_TRUE(p.plots[1].dig->started);
    EXPECT_FALSE(p.plots[2].dig->started);

    ASSERT_TRUE(WaitReady(spade));
    // Held 0.6 to the left of plot 3, the area reaches 2.3 to the left and 1.1 to the right of
    // that plot's centre.
    Hold(spade, p.plots[2].Center() - Vec2{0.6f, 0}); // on plot 3, brushing plot 2 (started, so off)
    Release();
    EXPECT_TRUE(p.plots[2].dig->started);
}

TEST_F(PlotToolUse, TheWiggleStopsWhileHeldAndComesBackAtRest) {
    FarmParts p = Build(1, 5);
    ItemDrag& spade = DragOf(*p.spade);
    ASSERT_TRUE(WaitReady(spade));
    Run(2.5f);
    EXPECT_TRUE(p.spade->sequence.IsActive());
    Hold(spade, {0, 3});
    EXPECT_FALSE(p.spade->sequence.IsActive());
    // Stopping the wiggle partway could leave the tool tilted, so the rotation has to be put back
    // to zero as well.
    EXPECT_EQ(spade.GetObject().LocalRotation(), 0);
    Release();
    ASSERT_TRUE(WaitReady(spade));
    EXPECT_TRUE(p.spade->sequence.IsActive());
}

TEST_F(PlotToolUse, HidenSlidesTheToolOutAndItTakesNoMorePresses) {
    FarmParts p = Build(1, 5);
    ItemDrag& spade = DragOf(*p.spade);
    ASSERT_TRUE(WaitReady(spade));
    p.spade->Hiden();
    // The item is disabled at once, before the slide has run, so the tool can't be grabbed on its
    // way out.
    EXPECT_FALSE(spade.Enabled());
    // After 0.55 seconds the slide is over: the object is inactive and stands at moveForm again.
    Run(0.55f);
    EXPECT_FALSE(p.spade->GetObject().ActiveSelf());
    EXPECT_EQ(p.spade->GetObject().Position(), p.spade->moveForm);
}

// The can has to touch the pump before it waters anything. Until then a miss returns it to moveTo,
// and afterwards to bomPosition.
class WateringCan : public FarmTest {};

TEST_F(WateringCan, FillsTheMomentItTouchesThePumpAndLetsGoOfTheFinger) {
    FarmParts p = Build(2, 8);
    ItemDrag& can = DragOf(*p.can);
    ASSERT_TRUE(WaitReady(can));
    EXPECT_TRUE(p.can->handEffect->ActiveSelf());
    Input().InjectPointerDownAt(can.GetObject().Position().XY());
    Frames(1);
    Input().InjectPointerMoveAt(p.pumpSpot->GetObject().Position().XY());
    ASSERT_TRUE(RunUntil([&] { return p.can->state == 1; }, 1)) << "filled with the finger still down";
    // RunUntil stops on the frame where state turns 1, so this is the moment of filling and the
    // 2.8 seconds below are counted from it.
    const double filled = Now();
    EXPECT_FALSE(can.isDrag);
    EXPECT_FALSE(p.can->handEffect->ActiveSelf());
    // bomPosition is a local position, so it is compared with LocalPosition, whereas moveTo is
    // compared with the world Position.
    EXPECT_EQ(p.can->GetObject().LocalPosition(), p.can->bomPosition);
    // the finger keeps moving: the can stays at the pump
    Input().InjectPointerMoveAt({3, 3});
    Frames(5);
    EXPECT_EQ(p.can->GetObject().LocalPosition(), p.can->bomPosition);
    Release();
    EXPECT_FALSE(can.isBack) << "the release of a cancelled drag does nothing";

    // The can stays disabled while it fills and is enabled again about 2.8 seconds later. The
    // plots' water boxes may need up to another second to show.
    ASSERT_TRUE(RunUntil([&] { return can.Enabled(); }, 5));
    EXPECT_NEAR(Now() - filled, 2.8, 0.05);
    EXPECT_TRUE(AnimatorAccess::GetBool(p.pumpSpot->root.Get(), "IsRun"));
    ASSERT_TRUE(RunUntil([&] { return p.plots[1].water->textBox->GetObject().ActiveSelf(); }, 1));

    // from now on a miss comes back to the pump
    Drag(can, {0, 3});
    ASSERT_TRUE(WaitReady(can));
    EXPECT_EQ(p.can->GetObject().LocalPosition(), p.can->bomPosition);
    Drag(can, p.plots[1].Center());
    EXPECT_TRUE(p.plots[1].water->started);
}

TEST_F(WateringCan, AnEmptyCanWatersNothing) {
    FarmParts p = Build(1, 8);
    ItemDrag& can = DragOf(*p.can);
    ASSERT_TRUE(WaitReady(can));
    // With the plot made ready by hand, the empty can is the only reason left for the watering not
    // to start.
    p.plots[0].water->Init(); // a plot ready for water before the can is filled
    Drag(can, p.plots[0].Center());
    ASSERT_TRUE(WaitReady(can));
    EXPECT_FALSE(p.plots[0].water->started);
    EXPECT_EQ(p.can->GetObject().Position(), p.can->moveTo) << "a miss comes back on screen";
}

class Placement : public FarmTest {};

TEST_F(Placement, TheScarecrowGoesOnlyIntoItsOwnSpotAndTheStageClosesOnce) {
    FarmParts p = Build(2, 2);
    ItemDrag& straw = DragOf(*p.scarecrow);
    ASSERT_TRUE(WaitReady(straw, 12));
    // another target that is live (a plot ready to be dug) does not take it
    p.plots[0].dig->Init();
    Hold(straw, p.plots[0].Center());
    EXPECT_TRUE(p.scarecrow->GetObject().ActiveSelf());
    EXPECT_TRUE(p.scarecrowSpot->GetObject().GetComponent<engine::BoxArea>()->Enabled()) << "its spot lights up while it is held";
    Input().InjectPointerMoveAt(p.scarecrowSpot->GetObject().Position().XY());
    Frames(3);
    // The scarecrow is placed on contact, with the finger still down: the dragged object goes
    // inactive and the spot shows its own rootStraw instead.
    EXPECT_FALSE(p.scarecrow->GetObject().ActiveSelf());
    EXPECT_TRUE(p.scarecrowSpot->rootStraw->ActiveSelf());
    Release();
    ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(3); }, 3));
    p.scarecrowSpot->ActivedStraw(); // a stray second placement
    // Two more seconds give a second closing time to take effect. Stage 3 must still have been
    // opened just once.
    Run(2);
    EXPECT_EQ(p.farm->StageOpenCount(3), 1);
    EXPECT_FALSE(p.scarecrowSpot->GetObject().GetComponent<engine::BoxArea>()->Enabled());
}

TEST_F(Placement, ThePumpAppearsOnItsSpotAndTheSpotStopsTakingItems) {
    FarmParts p = Build(1, 3);
    ItemDrag& pump = DragOf(*p.pump);
    ASSERT_TRUE(WaitReady(pump));
    Hold(pump, p.pumpSpot->GetObject().Position().XY());
    Release();
    EXPECT_TRUE(p.pumpSpot->root->ActiveSelf());
    EXPECT_FALSE(p.pumpSpot->OwnBox()->Enabled());
    // Stage 3 is closed as soon as Release returns, without a wait, while the scarecrow's stage
    // needs up to 3 seconds before the next one opens.
    EXPECT_TRUE(p.farm->StageClosed(3));
}

// A release that does something plays the pick sound; one that does
// nothing plays the soft miss tone instead, whatever the tool.
struct DropCase {
    // This becomes part of the generated test name, so it must be unique in its suite and hold
    // only letters, digits and underscores.
    const char* what;
    // The stage that brings in this tool. Stage 8 also tells the test to fill the can first.
    int stage;
    // Functions rather than references, because the farm they look into is built only inside the
    // test body.
    ItemDrag& (*item)(FarmParts&);
    // The point where letting go of this tool does something.
    Vec2 (*right)(FarmParts&);
};

// GoogleTest finds PrintTo through the argument's namespace, so it must stay beside DropCase;
// without it a failure would print the struct as raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.what; }

class DropSounds : public FarmTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropSounds, ARightDropPicksAndAWrongOneMisses) {
    const DropCase& c = GetParam();
    FarmParts p = Build(1, c.stage);
    ItemDrag& item = c.item(p);
    ASSERT_TRUE(WaitReady(item, 15));
    if (c.stage == 8) { // fill the can first
        // Touching the pump cancels the drag by itself, so the Release that follows only lifts the
        // finger.
        Hold(item, p.pumpSpot->GetObject().Position().XY());
        Release();
        // Both are needed before the drop: a plot that takes water, and a can that can be picked
        // up again.
        ASSERT_TRUE(RunUntil([&] { return p.plots[0].water->armed && Ready(item); }, 6));
    }
    // Sounds made while the tool came in or was filled are dropped, so the counts cover only the
    // next drop.
    soundLog.Clear();
    Drag(item, {0, 3.5f}); // nowhere
    ASSERT_TRUE(WaitReady(item));
    EXPECT_EQ(Count("game16@Loa1"), 1) << "the miss tone";
    soundLog.Clear();
    Hold(item, c.right(p));
    Release();
    // A fixed time is run instead of WaitReady, since a right drop may use the item up: a placed
    // scarecrow is inactive and would not become ready again.
    Run(0.6f);
    EXPECT_EQ(Count("game16@Loa1"), 0) << "a right drop is no miss";
    EXPECT_GE(Count("game0@Loa1"), 1) << "it picks";
}

Vec2 FirstPlot(FarmParts& p) { return p.plots[0].Center(); }
// The result of GetComponent is dereferenced unchecked, so the component passed in must share its
// object with an ItemDrag.
ItemDrag& ItemOn(engine::Component& c) { return *c.GetObject().GetComponent<ItemDrag>(); }

// The tool lambdas spell out their reference return type. Left to deduction they would return by
// value and not convert to the function pointer in DropCase.
INSTANTIATE_TEST_SUITE_P(
    EveryTool, DropSounds,
    ::testing::Values(
        DropCase{"spade", 5, [](FarmParts& p) -> ItemDrag& { return ItemOn(*p.spade); }, FirstPlot},
        DropCase{"coverSpade", 7, [](FarmParts& p) -> ItemDrag& { return ItemOn(*p.coverSpade); }, FirstPlot},
        DropCase{"sun", 9, [](FarmParts& p) -> ItemDrag& { return ItemOn(*p.sun); }, FirstPlot},
        DropCase{"bag", 10, [](FarmParts& p) -> ItemDrag& { return ItemOn(*p.bag); }, FirstPlot},
        DropCase{"can", 8, [](FarmParts& p) -> ItemDrag& { return ItemOn(*p.can); }, FirstPlot},
        DropCase{"rake", 4, [](FarmParts& p) -> ItemDrag& { return ItemOn(*p.rake); },
                 [](FarmParts& p) { return p.soil->GetObject().Position().XY(); }},
        DropCase{"scarecrow", 2, [](FarmParts& p) -> ItemDrag& { return ItemOn(*p.scarecrow); },
                 [](FarmParts& p) { return p.scarecrowSpot->GetObject().Position().XY(); }},
        DropCase{"pump", 3, [](FarmParts& p) -> ItemDrag& { return ItemOn(*p.pump); },
                 [](FarmParts& p) { return p.pumpSpot->GetObject().Position().XY(); }}),
    [](const auto& info) { return std::string(info.param.what); });

// Whatever place a drag item had its first frame at (off screen, where
// its tool waited), once its tool has come in, a miss returns to the
// tool's rest place on screen.
struct RestCase {
    const char* what;
    // The tools have unrelated types, so they are handed over as plain components and the drag
    // item is found through ItemOn.
    engine::Component& (*tool)(FarmParts&);
    // Brings the tool in through its own method: Show for three of them, Actived for the
    // scarecrow.
    void (*show)(FarmParts&);
    // Read after the return, so it compares with the tool's current moveTo rather than a copy
    // taken earlier.
    Vec3 (*rest)(FarmParts&);
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.what; }

class RestPlace : public FarmTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestPlace, AMissAfterTheToolCameInReturnsOnScreen) {
    const RestCase& c = GetParam();
    FarmParts p = Build(1, 11); // no stage of these tools is running
    engine::Component& tool = c.tool(p);
    ItemDrag& item = ItemOn(tool);
    const Vec3 waiting = tool.GetObject().Position();
    // Activating the object early gives the item its first frame at the waiting place, where it
    // records startPositon. The assertion below confirms that this bad start was really set up.
    tool.GetObject().SetActive(true);
    item.SetEnabled(true);
    Frames(1); // its first frame, off screen
    ASSERT_EQ(item.startPositon, waiting);
    // Switched off again, so that it is the tool's own entry and not this setup that makes the
    // item ready.
    item.SetEnabled(false);
    c.show(p);
    ASSERT_TRUE(WaitReady(item, 3));
    Drag(item, {0, 3.5f}); // nowhere
    ASSERT_TRUE(WaitReady(item, 2));
    EXPECT_EQ(tool.GetObject().Position(), c.rest(p));
}

INSTANTIATE_TEST_SUITE_P(
    EveryTool, RestPlace,
    ::testing::Values(
        RestCase{"plotTool", [](FarmParts& p) -> engine::Component& { return *p.spade; }, [](FarmParts& p) { p.spade->Show(); },
                 [](FarmParts& p) { return p.spade->moveTo; }},
        RestCase{"rake", [](FarmParts& p) -> engine::Component& { return *p.rake; }, [](FarmParts& p) { p.rake->Show(); },
                 [](FarmParts& p) { return p.rake->moveTo; }},
        RestCase{"can", [](FarmParts& p) -> engine::Component& { return *p.can; }, [](FarmParts& p) { p.can->Show(); },
                 [](FarmParts& p) { return p.can->moveTo; }},
        RestCase{"scarecrowItem", [](FarmParts& p) -> engine::Component& { return *p.scarecrow; },
                 [](FarmParts& p) { p.scarecrow->Actived(); }, [](FarmParts& p) { return p.scarecrow->moveTo; }}),
    [](const auto& info) { return std::string(info.param.what); });

class Marks : public FarmTest {
protected:
    bool Marked(Object& item) {
        // The list is asked for again on every call, and an entry counts by its item alone,
        // whatever its target is.
        for (const toolkit::ReadyTouch& t : toolkit::NextTouch::Ready(world))
            if (t.item == &item) return true;
        return false;
    }
};

TEST_F(Marks, AToolIsMarkedOnlyWhileItCanBeTaken) {
    FarmParts p = Build(1, 5);
    ItemDrag& spade = DragOf(*p.spade);
    Object& tool = p.spade->GetObject();
    ASSERT_TRUE(RunUntil([&] { return Marked(tool); }, 12));
    EXPECT_TRUE(Ready(spade)) << "marked once the spade can be taken";
    Hold(spade, {0, 3});
    EXPECT_FALSE(Marked(tool)) << "held";
    Release();
    Frames(1);
    EXPECT_FALSE(Marked(tool)) << "gliding back";
    // The glide back takes about half a second, so the mark has to return within one.
    ASSERT_TRUE(RunUntil([&] { return Marked(tool); }, 1));
    spade.SetEnabled(false);
    EXPECT_FALSE(Marked(tool)) << "switched off";
    spade.SetEnabled(true);
    // With a single plot, digging it leaves the spade enabled but with nothing to act on, and that
    // alone must remove the mark.
    p.plots[0].dig->Actived();
    EXPECT_FALSE(Marked(tool)) << "its only plot is being dug";
}

TEST_F(Marks, TheSeedPacketsAreMarkedOnceAPlotIsChosenAndTheBarStands) {
    FarmParts p = Build(2, 6);
    Frames(1);
    Object& packet = p.packets[0]->GetObject();
    // Before a plot is chosen the touch on offer is its text box; TextBoxClick then stands in for
    // the tap on it.
    ASSERT_TRUE(RunUntil([&] { return Marked(p.plots[1].sow->textBox->GetObject()); }, 2));
    EXPECT_FALSE(Marked(packet)) << "no plot chosen yet";
    p.plots[1].sow->TextBoxClick();
    Frames(2);
    EXPECT_FALSE(Marked(packet)) << "the bar is sliding in";
    ASSERT_TRUE(RunUntil([&] { return Marked(packet); }, 1));
    EXPECT_EQ(p.seedBar->LocalPosition(), p.farm->barTo);
    auto ready = toolkit::NextTouch::Ready(world);
    ASSERT_FALSE(ready.empty());
    // The second plot was chosen, so a lookup that simply took the first open plot would fail
    // here.
    EXPECT_EQ(ready[0].target, &p.plots[1].sow->GetObject()) << "the seed goes to the chosen plot, not to the first";
}

class Effects : public FarmTest {};

TEST_F(Effects, EachEffectGoesAfterThreeSecondsAndOnlyThePickSparkleSounds) {
    FarmParts p = Build(1, 11);
    Frames(1);
    // Sounds from building the farm are dropped, so the exact comparison below sees only those of
    // the two effects.
    sounds.clear();
    Object* sparkle = p.effects->ShowPickItemEffect({1, 1, 0});
    Object* hearts = p.effects->ShowEffectTraiTim({2, 1, 0}, 4);
    ASSERT_NE(sparkle, nullptr);
    ASSERT_NE(hearts, nullptr);
    // The effects destroy themselves, which would leave the raw pointers dangling; a handle turns
    // false instead and can still be tested.
    engine::Handle<Object> a(sparkle), b(hearts);
    EXPECT_EQ(sounds, (std::vector<std::string>{"game0@Loa1"}));
    EXPECT_EQ(hearts->LocalScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(SpriteAccess::SortingOrder(hearts), 4);
    // The two runs bracket the three seconds: both effects are alive at 2.9 and both are gone at
    // 3.1.
    Run(2.9f);
    EXPECT_TRUE(a && b);
    Run(0.2f);
    EXPECT_FALSE(a || b);
    // The hand goes under its parent at the place, and stays.
    Object* hand = p.effects->ShowHand(&p.farm->GetObject(), {0, 1, 0});
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Parent(), &p.farm->GetObject());
    EXPECT_EQ(hand->LocalPosition(), (Vec3{0, 1, 0}));
    engine::Handle<Object> kept(hand);
    // Longer than the other effects last, so a hand given the same lifetime would be gone by now.
    Run(3.5f);
    EXPECT_TRUE(kept);
    p.effects->_handAnimPB = nullptr;
    EXPECT_EQ(p.effects->ShowHand(&p.farm->GetObject(), {0, 1, 0}), nullptr) << "no hand template: nothing";
}

} // namespace
} // namespace farmtest
