// The birds and the scarecrow: landing, the scarecrow becoming draggable
// and taking only its own spot, the birds leaving in two halves, the
// scarecrow's chase, and the harvest opening after them.
#include "games/farm/skeleton_access.h"
#include "platform/physics/contact_area.h"
#include "tests/games/farm_pests/pest_fixture.h"

namespace farm2test {
namespace {

class BirdTest : public PestTest {
protected:
    PestParts p;
    double swarmAt = 0;

    // Birds on count plots, the scarecrow ready to be dragged.
    void Birds(int count, unsigned seed) {
        p = Build(Grid(count));
        engine::Rng().Seed(seed);
        Frames(1);
        const double t0 = Now();
        p.stages->ShowBatChim();
        ASSERT_TRUE(RunUntil([&] { return p.scarecrow->GetObject().ActiveSelf(); }, 3));
        swarmAt = Now() - t0 - 1; // the scarecrow comes 1 s after the birds
        ASSERT_TRUE(RunUntil([&] { return Draggable(); }, 5));
    }
    bool Draggable() { return p.scarecrow->itemDrag->IsActiveAndEnabled() && p.scarecrow->colliderActived->IsLive(); }
    // Drags the scarecrow onto its spot; the time it was set down there.
    double PlaceScarecrow() {
        Press(p.scarecrow->GetObject().Position().XY());
        const Vec2 from = p.scarecrow->GetObject().Position().XY(), to = p.scarecrowSpot->Position().XY();
        double at = -1;
        for (int i = 1; i <= 30 && at < 0; ++i) {
            Input().InjectPointerMoveAt(from + (to - from) * std::min(1.0f, i / 20.0f));
            Frames(1);
            if (p.scarecrow->Placed()) at = Now();
        }
        Lift();
        return at;
    }
    std::string Playing() { return SkeletonAccess::Current(p.scarecrow->skeletonAnimation.Get()); }
};

TEST_F(BirdTest, BirdsFlyInAndTheScarecrowWaitsForThem) {
    Birds(8, 3);
    EXPECT_NEAR(swarmAt, 1.0, 0.05); // 0.5 s, the old swarm goes, 0.5 s
    EXPECT_EQ(sounds.Count("game9@Loa1"), 1);
    for (auto& c : p.stages->swarmChims) EXPECT_TRUE(c->GetObject().ActiveSelf());
    Run(1.1f);
    for (auto& c : p.stages->swarmChims) EXPECT_EQ(c->GetObject().Position(), c->startPos); // perched
    EXPECT_TRUE(p.scarecrowSpot->ActiveSelf());
    EXPECT_TRUE(p.scarecrow->clickHandEffect->ActiveSelf());
    EXPECT_TRUE(p.birdSound->ActiveSelf());
    EXPECT_EQ(Playing(), "idle");
}

TEST_F(BirdTest, TheScarecrowIsNotDraggableBeforeTheBirdsLand) {
    p = Build(Grid(4));
    p.stages->ShowBatChim();
    Run(2.5f); // the birds at 1 s, the scarecrow shown at 2 s, draggable only at 3 s
    ASSERT_TRUE(p.scarecrow->GetObject().ActiveSelf());
    EXPECT_FALSE(Draggable());
    const Vec3 before = p.scarecrow->GetObject().Position();
    Press(before.XY());
    MoveTo({3, 3});
    Lift();
    EXPECT_EQ(p.scarecrow->GetObject().Position(), before);
}

TEST_F(BirdTest, TheScarecrowTakesOnlyItsOwnSpot) {
    Birds(4, 5);
    // Another live area on the way (the jar's) is nothing to it.
    p.jar->GetObject().SetActive(true);
    p.jar->GetObject().SetPosition({3, -1});
    p.jar->collider2Ds->SetEnabled(true);
    Press(p.scarecrow->GetObject().Position().XY());
    MoveTo({3, -1});
    EXPECT_FALSE(p.scarecrow->Placed());
    EXPECT_EQ(p.stages->StageState(13), 1);
    MoveTo(p.scarecrowSpot->Position().XY());
    EXPECT_TRUE(p.scarecrow->Placed());
    EXPECT_EQ(p.scarecrow->GetObject().Position(), p.scarecrowSpot->Position());
    EXPECT_EQ(p.stages->StageState(13), 2);
    EXPECT_EQ(Playing(), "duoichim");
    EXPECT_FALSE(p.scarecrow->itemDrag->Enabled());
    EXPECT_FALSE(p.scarecrow->colliderActived->Enabled());
    EXPECT_FALSE(p.scarecrowSpot->GetComponent<engine::ContactArea>()->Enabled());
    // Its spot (the ghost outline and its hand) goes with it: nothing is left to point at.
    EXPECT_FALSE(p.scarecrowSpot->ActiveInHierarchy());
    // The finger lets go over the spot: the scarecrow stays where it was set.
    MoveTo({-3, 3});
    Lift();
    Run(0.6f);
    EXPECT_EQ(p.scarecrow->GetObject().Position(), p.scarecrowSpot->Position());
}

TEST_F(BirdTest, TheBirdsLeaveInTwoHalvesAndTheHarvestFollows) {
    Birds(8, 7);
    const size_t n = p.stages->swarmChims.size();
    ASSERT_GE(n, 2u);
    const double placed = PlaceScarecrow();
    ASSERT_GT(placed, 0);
    std::vector<double> bubbleAt(n, -1), goneAt(n, -1);
    std::vector<Vec3> perch(n);
    for (size_t i = 0; i < n; ++i) perch[i] = p.stages->swarmChims[i]->startPos;
    double chaseAt = -1;
    const float strawX = p.scarecrow->GetObject().Position().x;
    while (!p.harvest->Opened() && Now() - placed < 20) {
        Frames(1);
        for (size_t i = 0; i < n; ++i) {
            Chim* c = p.stages->swarmChims[i].Get();
            if (bubbleAt[i] < 0 && c->textBox->ActiveSelf()) bubbleAt[i] = Now() - placed;
            if (goneAt[i] < 0 && !c->GetObject().ActiveSelf()) goneAt[i] = Now() - placed;
        }
        if (chaseAt < 0 && p.scarecrow->GetObject().Position().x < strawX) chaseAt = Now() - placed;
    }
    ASSERT_TRUE(p.harvest->Opened());
    EXPECT_NEAR(Now() - placed, 13, 0.1);
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const double start = i < n / 2 ? 1 : 9; // first half 1 s after, the rest 8 s later
        EXPECT_GE(bubbleAt[i], start - 0.05);
        EXPECT_LE(bubbleAt[i], start + 2 + 0.05);
        // 1.5 s of bubble, then 0.5 to 1 s of flight.
        EXPECT_GE(goneAt[i] - bubbleAt[i], 2.0 - 0.05);
        EXPECT_LE(goneAt[i] - bubbleAt[i], 2.5 + 0.05);
        Chim* c = p.stages->swarmChims[i].Get();
        EXPECT_TRUE(c->IsOut);
        EXPECT_NEAR(std::abs(c->GetObject().Position().x - perch[i].x), 8, 0.01);
        EXPECT_GE(c->GetObject().Position().y - perch[i].y, 0.5f - 1e-4f);
        EXPECT_LE(c->GetObject().Position().y - perch[i].y, 1.5f + 1e-4f);
    }
    EXPECT_NEAR(chaseAt, 6, 0.05);
    EXPECT_FALSE(p.birdSound->ActiveSelf());
    EXPECT_NEAR(p.scarecrow->GetObject().Position().x, strawX - 1.5f, 1e-3f); // three steps of 0.5
    EXPECT_EQ(sounds.Count("game15@Loa1"), 1);
}

TEST_F(BirdTest, OneBirdLeavesWithTheSecondHalf) {
    Birds(1, 1);
    ASSERT_EQ(p.stages->swarmChims.size(), 1u); // this seed draws one bird
    PlaceScarecrow();
    Chim* c = p.stages->swarmChims[0].Get();
    Run(8.5f);
    EXPECT_FALSE(c->textBox->ActiveSelf());
    EXPECT_TRUE(c->GetObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return c->IsOut; }, 5));
}

} // namespace
} // namespace farm2test
