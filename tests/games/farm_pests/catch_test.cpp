// Catching with the finger: the tweezers and the jar, the net and the
// cage, as a child plays them through the pointer.
#include <map>

#include "games/farm/animator_access.h"
#include "platform/physics/contact_area.h"
#include "tests/games/farm_pests/pest_fixture.h"

namespace farm2test {
namespace {

class CatchTest : public PestTest {
protected:
    PestParts p;

    // The caterpillars (or with butterflies, the butterflies) out and the tools usable.
    void Caterpillars(int plotCount = 4) {
        p = Build(Grid(plotCount));
        ASSERT_TRUE(RunUntil([&] { return !p.stages->swarmSaus.empty(); }, 3));
        ASSERT_TRUE(WaitUsable(*p.tweezers));
        Run(0.5f); // the last pest has landed
    }
    void Butterflies(int plotCount = 8) {
        p = Build(Grid(plotCount));
        p.stages->ShowBatBuom();
        ASSERT_TRUE(RunUntil([&] { return !p.stages->swarmBuoms.empty(); }, 3));
        ASSERT_TRUE(WaitUsable(*p.net));
        ASSERT_TRUE(RunUntil([&] { return p.cage->collider2Ds->IsLive(); }, 3));
        Run(0.5f);
    }
    Sau* Caterpillar(size_t i) { return p.stages->swarmSaus.at(i).Get(); }
    Buom* Butterfly(size_t i) { return p.stages->swarmBuoms.at(i).Get(); }
    Vec2 At(engine::Component& c) { return c.GetObject().Position().XY(); }
    // Brings the held tool's tip onto the container in one move and steps
    // frame by frame; the time the catch went in (-1 when it did not).
    double TipOnto(PestTool& tool, PestContainer& c, const std::function<bool()>& wentIn) {
        Input().InjectPointerMoveAt(At(c) - TipOffset(tool));
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            if (wentIn()) return Now();
        }
        return -1;
    }
    bool Live(engine::ContactArea* a) { return a && a->IsLive(); }
};

TEST_F(CatchTest, TheTweezersPickACaterpillarAndDropItInTheJar) {
    Caterpillars();
    EXPECT_FALSE(p.tweezers->childTake->Enabled()); // a resting tip takes nothing
    TipTo(*p.tweezers, At(*Caterpillar(0)));
    Sau* sau = p.tweezers->sauTaked(); // the first one the tip met on its way
    ASSERT_NE(sau, nullptr);
    EXPECT_FALSE(sau->ColliderActived()->Enabled());
    EXPECT_TRUE(p.tweezers->kepGap->ActiveSelf());
    EXPECT_FALSE(p.tweezers->kepMo->ActiveSelf());
    // It hangs from the tip.
    MoveTo({-3, 3});
    EXPECT_EQ(sau->GetObject().Position(), p.tweezers->childTake->GetObject().Position());
    TipTo(*p.tweezers, At(*p.jar));
    EXPECT_EQ(p.tweezers->sauTaked(), nullptr);
    EXPECT_EQ(sau->GetObject().Parent(), &p.jar->GetObject());
    EXPECT_EQ(sau->LayerOder(), 29); // just behind the jar's front
    EXPECT_EQ(p.jar->GetCount(), 1);
    EXPECT_TRUE(p.tweezers->kepMo->ActiveSelf());
    Lift();
    // It lands in the jar and stays there.
    Run(1.2f);
    EXPECT_NEAR(sau->GetObject().Position().x, At(*p.jar).x, 0.06f);
    EXPECT_NEAR(sau->GetObject().Position().y, At(*p.jar).y + 0.5f, 0.06f);
}

TEST_F(CatchTest, TheJarsCheckComesATenthOfASecondLater) {
    Caterpillars(1); // one plot: one or two caterpillars
    const size_t n = p.stages->swarmSaus.size();
    for (size_t i = 1; i < n; ++i) p.jar->PutIn(Caterpillar(i));
    Run(0.5f);
    ASSERT_EQ(p.stages->StageState(11), 1); // one still out
    TipTo(*p.tweezers, At(*Caterpillar(0)));
    const double putIn = TipOnto(*p.tweezers, *p.jar, [&] { return p.jar->GetCount() == int(n); });
    ASSERT_GT(putIn, 0);
    ASSERT_TRUE(RunUntil([&] { return p.stages->StageState(11) == 2; }, 1));
    EXPECT_NEAR(Now() - putIn, 0.1, kFrame + 0.01);
    Lift();
}

TEST_F(CatchTest, LiftingWhileCarryingSendsTheCaterpillarBack) {
    Caterpillars();
    TipTo(*p.tweezers, At(*Caterpillar(0)));
    Sau* sau = p.tweezers->sauTaked();
    ASSERT_NE(sau, nullptr);
    const Vec3 home = sau->startPos;
    MoveTo({0, 3.5f});
    sounds.Clear();
    Lift();
    EXPECT_EQ(p.tweezers->sauTaked(), nullptr);
    EXPECT_TRUE(p.tweezers->kepMo->ActiveSelf());
    EXPECT_FALSE(sau->ColliderActived()->Enabled());
    EXPECT_EQ(sounds.Count("game16@Loa1"), 1) << "the miss tone";
    Run(0.32f);
    EXPECT_EQ(sau->GetObject().Position(), home);
    EXPECT_TRUE(sau->ColliderActived()->Enabled());
    EXPECT_EQ(p.jar->GetCount(), 0);
}

TEST_F(CatchTest, OneCaterpillarAtATimeAndNothingFromAnEmptyTip) {
    Caterpillars(8);
    ASSERT_GE(p.stages->swarmSaus.size(), 2u);
    // The empty tip over the jar does nothing.
    TipTo(*p.tweezers, At(*p.jar));
    EXPECT_EQ(p.jar->GetCount(), 0);
    TipTo(*p.tweezers, At(*Caterpillar(0)));
    Sau* first = p.tweezers->sauTaked();
    ASSERT_NE(first, nullptr);
    Sau* second = Caterpillar(0) == first ? Caterpillar(1) : Caterpillar(0);
    TipTo(*p.tweezers, At(*second));
    EXPECT_EQ(p.tweezers->sauTaked(), first);
    EXPECT_TRUE(second->ColliderActived()->Enabled());
    Lift();
}

TEST_F(CatchTest, TweezersGlidingHomeTakeNothing) {
    Caterpillars();
    Press(At(*p.tweezers));
    MoveTo({0, 3.5f});
    Lift();
    // A caterpillar right under the tip as the tweezers glide back.
    Sau* sau = Caterpillar(0);
    sau->GetObject().SetPosition(p.tweezers->childTake->GetObject().Position());
    Frames(3);
    EXPECT_EQ(p.tweezers->sauTaked(), nullptr);
    EXPECT_TRUE(sau->ColliderActived()->Enabled());
}

// Wherever the tweezers had their first frame (off screen, waiting), once
// they came in a drop away from everything returns on screen.
TEST_F(CatchTest, AMissAfterTheTweezersCameInReturnsOnScreen) {
    p = Build(Grid(2));
    Object& tweezers = p.tweezers->GetObject();
    ItemDrag& drag = *p.tweezers->itemDrag;
    tweezers.SetActive(true);
    drag.SetEnabled(true);
    Frames(1); // its first frame, off screen
    const Vec3 waiting = drag.startPositon;
    drag.SetEnabled(false);
    tweezers.SetActive(false);
    ASSERT_TRUE(WaitUsable(*p.tweezers));
    const Vec3 rest = tweezers.Position();
    ASSERT_NE(rest, waiting);
    Press(At(*p.tweezers));
    MoveTo({0, 3.5f});
    Lift();
    Run(1);
    EXPECT_EQ(tweezers.Position(), rest);
}

TEST_F(CatchTest, TheNetCatchesAButterflyAndPutsItInTheCage) {
    Butterflies();
    TipTo(*p.net, At(*Butterfly(0)));
    Buom* buom = p.net->itemTaken();
    ASSERT_NE(buom, nullptr);
    EXPECT_TRUE(AnimatorAccess::GetBool(p.net->votItem.Get(), "IsTaken"));
    EXPECT_EQ(buom->LayerOder(), 39); // just behind the net's front
    TipTo(*p.net, At(*p.cage));
    EXPECT_EQ(p.net->itemTaken(), nullptr);
    EXPECT_FALSE(AnimatorAccess::GetBool(p.net->votItem.Get(), "IsTaken"));
    EXPECT_EQ(p.cage->GetCount(), 1);
    EXPECT_FALSE(buom->ColliderActived()->Enabled());
    EXPECT_EQ(buom->GetObject().Parent(), &p.cage->GetObject());
    Lift();
    EXPECT_FALSE(p.net->childTake->Enabled());
    EXPECT_FALSE(p.net->TipArea()->Enabled());
}

TEST_F(CatchTest, ADroppedButterflyGoesBackToItsPerch) {
    Butterflies();
    std::map<Buom*, int> orders;
    std::map<Buom*, Vec3> seats;
    for (auto& b : p.stages->swarmBuoms) {
        orders[b.Get()] = b->LayerOder();
        seats[b.Get()] = b->GetObject().Position();
    }
    TipTo(*p.net, At(*Butterfly(0)));
    Buom* buom = p.net->itemTaken();
    ASSERT_NE(buom, nullptr);
    const Vec3 perch = buom->startPos;
    const int order = orders[buom]; // before the net drew it behind its front
    EXPECT_EQ(perch, seats[buom]); // where it sat, not the top of its fall
    MoveTo({0, 4});
    Lift();
    EXPECT_EQ(buom->LayerOder(), order);
    EXPECT_FALSE(buom->ColliderActived()->Enabled());
    Run(0.32f);
    EXPECT_EQ(buom->GetObject().Position(), perch);
    EXPECT_TRUE(buom->ColliderActived()->Enabled());
    EXPECT_FALSE(AnimatorAccess::GetBool(p.net->votItem.Get(), "IsTaken"));
}

TEST_F(CatchTest, TheCagesCheckWaitsThreeTenths) {
    Butterflies(1);
    Run(0.1f);
    ASSERT_EQ(p.stages->swarmBuoms.size(), 1u); // one plot, never empty: one butterfly
    TipTo(*p.net, At(*Butterfly(0)));
    const double putIn = TipOnto(*p.net, *p.cage, [&] { return p.cage->GetCount() == 1; });
    ASSERT_GT(putIn, 0);
    ASSERT_TRUE(RunUntil([&] { return p.stages->StageState(12) == 2; }, 1));
    EXPECT_NEAR(Now() - putIn, 0.3, kFrame + 0.01);
    Lift();
}

} // namespace
} // namespace farm2test
