// The three swarms with seeded draws: how many come to each plot and in
// all, where they sit around their plot, which way they face and how they
// are drawn; the never-empty rule; and each pest stage closing once.
#include <cmath>
#include <map>

#include "platform/core/random.h"
#include "platform/physics/contact_area.h"
#include "tests/games/farm_pests/pest_fixture.h"

namespace farm2test {
namespace {

// What a swarm member shows of itself.
struct Member {
    Vec3 place;   // where it sits (its return place)
    float facing; // local scale x
    float rotation;
    int order;
};

struct SwarmKind {
    const char* name;
    int perPlotMax, cap;
    float xLow, xHigh, yLow, yHigh; // offset from the plot's centre
    bool plusWhenRight;             // faces +1 right of the centre (else left of it)
    bool neverEmpty;
    bool rotated, layered;          // a small tilt; drawn above the plot
    // Sends the swarm and reads it once it is out.
    std::function<std::vector<Member>(PestWorld&, PestParts&)> send;
};

std::vector<Member> Caterpillars(PestWorld& w, PestParts& p) {
    w.Run(0.6f); // stage 11 opens on the first frame; the swarm comes 0.5 s later
    std::vector<Member> out;
    for (auto& s : p.stages->swarmSaus) out.push_back({s->startPos, s->GetObject().LocalScale().x, s->GetObject().Rotation(), s->LayerOder()});
    return out;
}

std::vector<Member> Butterflies(PestWorld& w, PestParts& p) {
    p.stages->ShowBatBuom();
    w.Run(0.6f);
    std::vector<Member> out;
    for (auto& b : p.stages->swarmBuoms) out.push_back({b->startPos, b->GetObject().LocalScale().x, b->GetObject().Rotation(), b->LayerOder()});
    return out;
}

std::vector<Member> Birds(PestWorld& w, PestParts& p) {
    p.stages->ShowBatChim();
    w.Run(1.1f);
    std::vector<Member> out;
    for (auto& c : p.stages->swarmChims) out.push_back({c->startPos, c->GetObject().LocalScale().x, c->GetObject().Rotation(), c->startOrder});
    return out;
}

const SwarmKind kKinds[] = {
    {"caterpillars", 2, 10, -0.5f, 0.5f, -0.1f, 0.4f, false, true, true, true, Caterpillars},
    {"butterflies", 1, 7, -1, 1, 0.5f, 1.3f, true, true, false, true, Butterflies},
    {"birds", 1, 6, -1, 1, 0.5f, 1.0f, true, false, false, false, Birds},
};

TEST(PestSwarms, KeepToTheirCapsRangesAndLooks) {
    constexpr float eps = 1e-4f;
    for (const SwarmKind& kind : kKinds) {
        int reachedCap = 0, emptyRescued = 0, empty = 0;
        for (int plotCount : {1, 4, 12}) {
            for (int seed = 1; seed <= 16; ++seed) {
                SCOPED_TRACE(testing::Message() << kind.name << ", " << plotCount << " plots, seed " << seed);
                PestWorld w;
                engine::Rng().Seed(seed);
                PestParts p = w.Build(PestWorld::Grid(plotCount));
                const std::vector<Member> swarm = kind.send(w, p);
                EXPECT_LE(int(swarm.size()), std::min(kind.cap, kind.perPlotMax * plotCount));
                if (kind.neverEmpty) {
                    EXPECT_GE(swarm.size(), 1u);
                }
                if (swarm.empty()) ++empty;
                if (int(swarm.size()) == kind.cap) ++reachedCap;
                emptyRescued += w.LogCount("every plot drew none");
                std::map<int, int> perPlot;
                for (const Member& m : swarm) {
                    // Plots stand 3 apart, so the nearest centre is the pest's plot.
                    int nearest = 0;
                    for (int i = 1; i < plotCount; ++i)
                        if (Distance(m.place.XY(), w.plots[i]->GetObject().Position().XY()) <
                            Distance(m.place.XY(), w.plots[nearest]->GetObject().Position().XY()))
                            nearest = i;
                    ++perPlot[nearest];
                    const Vec3 centre = w.plots[nearest]->GetObject().Position();
                    const Vec3 off = m.place - centre;
                    EXPECT_GE(off.x, kind.xLow - eps);
                    EXPECT_LE(off.x, kind.xHigh + eps);
                    EXPECT_GE(off.y, kind.yLow - eps);
                    EXPECT_LE(off.y, kind.yHigh + eps);
                    const bool plus = kind.plusWhenRight ? off.x > 0 : off.x < 0;
                    EXPECT_EQ(m.facing, plus ? 1.0f : -1.0f);
                    if (kind.rotated) {
                        EXPECT_EQ(m.rotation, std::round(m.rotation));
                        EXPECT_GE(m.rotation, -10);
                        EXPECT_LE(m.rotation, 9);
                    } else {
                        EXPECT_EQ(m.rotation, 0);
                    }
                    if (kind.layered) {
                        EXPECT_EQ(m.order, w.plots[nearest]->baseSortOder + 8);
                    } else {
                        EXPECT_EQ(m.order, m.place.y < 0 ? Chim::kLowRaise : 0); // birds low down draw higher
                    }
                }
                for (auto& [plot, n] : perPlot) EXPECT_LE(n, kind.perPlotMax) << "plot " << plot;
            }
        }
        SCOPED_TRACE(kind.name);
        EXPECT_GT(reachedCap, 0);  // twelve plots fill the cap, and creation stops there
        if (kind.neverEmpty) {
            EXPECT_GT(emptyRescued, 0); // one plot drew none now and then, and got one
        } else {
            EXPECT_GT(empty, 0);        // a bird swarm may stay empty: the scarecrow ends it
        }
    }
}

// Caterpillars and butterflies fall in from world height 1 to their place,
// evenly, over a second.
TEST(PestSwarms, CaterpillarsAndButterfliesFallFromHeightOneOverASecond) {
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "caterpillars" : "butterflies");
        PestWorld w;
        PestParts p = w.Build({{0, -2.5f}});
        if (kind == 1) p.stages->ShowBatBuom();
        auto first = [&]() -> Pest* {
            if (kind == 0) return p.stages->swarmSaus.empty() ? nullptr : p.stages->swarmSaus[0].Get();
            return p.stages->swarmBuoms.empty() ? nullptr : p.stages->swarmBuoms[0].Get();
        };
        ASSERT_TRUE(w.RunUntil([&] { return first() != nullptr; }, 2));
        Pest* pest = first();
        const float place = pest->startPos.y, fall = 1 - place;
        ASSERT_GT(fall, 1);
        EXPECT_NEAR(pest->GetObject().Position().y, 1 - fall * PestWorld::kFrame, 0.01f) << "it starts at height 1";
        w.Run(0.5f - PestWorld::kFrame);
        EXPECT_NEAR(pest->GetObject().Position().y, 1 - fall / 2, 0.05f) << "halfway at half a second";
        w.Run(0.51f);
        EXPECT_EQ(pest->GetObject().Position(), pest->startPos);
    }
}

TEST(PestSwarms, AFarmWithoutPlotsSkipsToTheBirds) {
    PestWorld w;
    PestParts p = w.Build({});
    ASSERT_TRUE(w.RunUntil([&] { return p.stages->StageState(13) != 0; }, 20));
    EXPECT_TRUE(p.stages->swarmSaus.empty());
    EXPECT_TRUE(p.stages->swarmBuoms.empty());
    EXPECT_TRUE(w.logs.Contains("no caterpillars came"));
    // The scarecrow still comes, and ends the stage.
    ASSERT_TRUE(w.RunUntil([&] { return p.scarecrow->itemDrag->IsActiveAndEnabled(); }, 5));
}

// ---- closing once --------------------------------------------------------------------------------

class PestStageClosing : public PestTest {};

TEST_F(PestStageClosing, TheLastCatchesInOneMomentCloseTheCaterpillarsOnce) {
    engine::Rng().Seed(2);
    PestParts p = Build(Grid(4));
    ASSERT_TRUE(RunUntil([&] { return p.stages->swarmSaus.size() >= 2 && p.jar->collider2Ds->IsLive(); }, 5));
    // Everything into the jar in one frame: every catch's check comes 0.1 s later, together.
    for (auto& s : p.stages->swarmSaus) p.jar->PutIn(s.Get());
    Run(0.2f);
    EXPECT_EQ(p.stages->StageState(11), 2);
    p.stages->CheckBatSau(); // and a late one
    ASSERT_TRUE(RunUntil([&] { return !p.stages->swarmBuoms.empty(); }, 10));
    Run(2);
    EXPECT_EQ(LogCount("PestStages: stage 12 butterflies"), 1);
    EXPECT_EQ(world.FindObjectsOfType<Buom>(true).size(), p.stages->swarmBuoms.size());
    EXPECT_EQ(sounds.Count("game15@Loa1"), 1); // one praise
}

TEST_F(PestStageClosing, CatchesWithinTheCagesDelayCloseTheButterfliesOnce) {
    engine::Rng().Seed(4);
    PestParts p = Build(Grid(8));
    p.stages->ShowBatBuom();
    ASSERT_TRUE(RunUntil([&] { return p.stages->swarmBuoms.size() >= 2 && p.cage->collider2Ds->IsLive(); }, 5));
    const size_t n = p.stages->swarmBuoms.size();
    for (size_t i = 0; i + 1 < n; ++i) p.cage->PutIn(p.stages->swarmBuoms[i].Get());
    Run(0.1f);
    // The last two go in 0.1 s apart, inside one another's 0.3 s.
    p.cage->PutIn(p.stages->swarmBuoms[n - 1].Get());
    Run(0.1f);
    p.cage->PutIn(p.stages->swarmBuoms[n - 1].Get()); // the same one again: still one closing
    Run(1);
    EXPECT_EQ(p.stages->StageState(12), 2);
    ASSERT_TRUE(RunUntil([&] { return p.stages->StageState(13) != 0; }, 10));
    Run(2);
    EXPECT_EQ(LogCount("PestStages: stage 13 birds"), 1);
    EXPECT_EQ(world.FindObjectsOfType<Chim>(true).size(), p.stages->swarmChims.size());
}

TEST_F(PestStageClosing, ToolsComeAfterTheSwarmAndGoAfterTheStage) {
    engine::Rng().Seed(6);
    PestParts p = Build(Grid(2));
    Frames(1);
    const double t0 = Now();
    ASSERT_TRUE(RunUntil([&] { return p.jar->GetObject().ActiveSelf(); }, 3));
    EXPECT_NEAR(Now() - t0, 1.0, 0.05); // swarm at 0.5 s, the jar 0.5 s later
    EXPECT_NEAR(sounds.FirstAt("game2@Loa1") - t0, 0.5, 0.05);
    ASSERT_TRUE(RunUntil([&] { return p.tweezers->GetObject().ActiveSelf(); }, 3));
    EXPECT_NEAR(Now() - t0, 1.5, 0.05);
    ASSERT_TRUE(WaitUsable(*p.tweezers));
    EXPECT_EQ(p.tweezers->GetObject().LocalPosition(), p.tweezers->moveTo);
    for (auto& s : p.stages->swarmSaus) p.jar->PutIn(s.Get());
    const double done = Now();
    ASSERT_TRUE(RunUntil([&] { return !p.tweezers->itemDrag->Enabled(); }, 3));
    EXPECT_NEAR(Now() - done, 1.1, 0.05); // the check 0.1 s on, then 1 s
    ASSERT_TRUE(RunUntil([&] { return !p.tweezers->GetObject().ActiveSelf(); }, 3));
    EXPECT_NEAR(Now() - done, 2.6, 0.05); // 1 s more, then a 0.5 s slide
    EXPECT_EQ(p.jar->GetObject().LocalPosition(), p.jar->moveForm);
    EXPECT_TRUE(p.jar->GetObject().ActiveSelf()); // the jar stays, out of sight
    EXPECT_FALSE(p.jar->collider2Ds->Enabled());
}

} // namespace
} // namespace farm2test
