// The plot steps: each one's timeline from the tool's release to its report,
// started once only; the tree's growth; the harvest; seed ids out of range.
#include <map>

#include "games/farm/skeleton_access.h"
#include "games/farm/sprite_access.h"
#include "tests/games/farm/farm_fixture.h"

namespace farmtest {
namespace {

// The farm is built past the stages these tests look at, so the controller
// ignores the steps' reports and nothing else moves.
constexpr int kAfterCare = 11;

// One row of the timeline table. The step and the sprite are picked by functions rather than
// pointers, because the plot they belong to exists only once the test body has called Build.
struct StepCase {
    const char* name;
    PlotStep* (*step)(PlotParts&);
    float seconds;                  // from Actived to done
    Object* (*faded)(PlotParts&);   // the sprite that fades in, if any
    // Seconds from Actived until the sprite's alpha reaches 1. It is read only when faded is set,
    // so rows without a sprite carry 0.
    float fadedFullAt;
    TreeState tree;                 // the tree's level when done
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages, where
// it would otherwise dump the struct's bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepTimeline : public FarmTest, public ::testing::WithParamInterface<StepCase> {};

// Arms the step, releases a tool on it, disturbs it half a second later, then measures fade, end
// and tree level against the row. Each row gets a fresh farm with one plot.
TEST_P(StepTimeline, RunsOnceFromTheReleaseToItsReport) {
    const StepCase c = GetParam();
    FarmParts p = Build(1, kAfterCare);
    Frames(1);
    PlotParts& plot = p.plots[0];
    plot.plot->SetActivedTree(0);
    PlotStep* step = c.step(plot);

    // Without Init the call must be refused, leaving started false, so a tool cannot set off a
    // step whose turn has not come.
    step->Actived(); // not armed yet
    EXPECT_FALSE(step->started);

    step->Init();
    EXPECT_TRUE(step->area->Enabled());
    step->Actived();
    // No frame has run since Actived, so t0 is the release itself, and the checks just below hold
    // for what the call does at once.
    const double t0 = Now();
    EXPECT_FALSE(step->area->Enabled()) << "switched off before anything else";
    if (step->textBox) {
        EXPECT_FALSE(step->textBox->GetObject().ActiveSelf());
    }
    EXPECT_TRUE(step->activedAnimation->ActiveSelf());

    // Every row lasts at least 5 s, so the repeated calls land in the middle of the timeline. Had
    // they restarted it, Dig would end at 6.5 s instead of 6 and miss the 0.05 s tolerance below.
    Run(0.5f);
    step->Actived(); // a second tool, a stale target: ignored
    step->Init();
    EXPECT_TRUE(logs.Contains("already started, ignored"));

    // Sunshine and Fertilise have no sprite to fade and skip this. For Dig the hole must be opaque
    // 4 s after the release, 2 s before the step is done.
    if (c.faded) {
        ASSERT_TRUE(RunUntil([&] { return SpriteAccess::Alpha(c.faded(plot)) >= 1; }, 10));
        EXPECT_NEAR(Now() - t0, c.fadedFullAt, 0.05);
    }
    ASSERT_TRUE(RunUntil([&] { return step->IsDone(); }, 15));
    // Still measured from t0, so the time spent waiting for the fade is included. The tolerance of
    // 0.05 s is three frames.
    EXPECT_NEAR(Now() - t0, c.seconds, 0.05);
    EXPECT_FALSE(step->activedAnimation->ActiveSelf());
    // The tree starts at None in every row, yet Sunshine must end at Level2 without any watering
    // before it: a step sets its own level and does not add one to the last.
    EXPECT_EQ(plot.plot->GetTreeActived()->curState, c.tree);
    // A further full length passes, long enough for a second run begun by the repeated calls to
    // show itself; the step must stay done.
    Run(c.seconds + 1);
    EXPECT_TRUE(step->IsDone());
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryToolStep, StepTimeline,
    ::testing::Values(
        StepCase{"Dig", [](PlotParts& x) -> PlotStep* { return x.dig; }, 6, [](PlotParts& x) { return x.hole; }, 4, TreeState::None},
        StepCase{"Cover", [](PlotParts& x) -> PlotStep* { return x.cover; }, 5, [](PlotParts& x) { return x.mound; }, 2, TreeState::None},
        StepCase{"Water", [](PlotParts& x) -> PlotStep* { return x.water; }, 8, [](PlotParts& x) { return x.wetSoil; }, 2, TreeState::Level1},
        StepCase{"Sunshine", [](PlotParts& x) -> PlotStep* { return x.sun; }, 6, nullptr, 0, TreeState::Level2},
        StepCase{"Fertilise", [](PlotParts& x) -> PlotStep* { return x.feed; }, 7, nullptr, 0, TreeState::Level3}),
    [](const auto& info) { return std::string(info.param.name); });

class PlotTree : public FarmTest {};

TEST_F(PlotTree, GrowsThroughStartThenIdleAndShowsOnlyFromTheFirstLevel) {
    FarmParts p = Build(1, kAfterCare);
    Frames(1);
    PlotParts& plot = p.plots[0];
    plot.plot->SetActivedTree(1);
    Tree* tree = plot.plot->GetTreeActived();
    ASSERT_NE(tree, nullptr);
    Frames(1);
    EXPECT_EQ(tree->curState, TreeState::None);
    EXPECT_FALSE(tree->skeleton->ActiveSelf()) << "a planted seed shows no tree";
    // The tree must hang directly under its plot, since its parent is where the plot's controller
    // is looked up.
    EXPECT_EQ(&tree->GetObject().Parent()->GetComponent<OdatController>()->GetObject(), &plot.plot->GetObject());

    sounds.clear();
    // The skeleton and the sound are checked with no frame in between, so both must come from the
    // Upgrade call itself.
    tree->Upgrade(TreeState::Level1);
    EXPECT_TRUE(tree->skeleton->ActiveSelf());
    EXPECT_EQ(sounds, (std::vector<std::string>{"game3@Loa1"}));
    // lv1_start must be playing by 0.12 s. Running its full duration on top of that therefore
    // passes its end, wherever in those 0.12 s it began.
    Run(0.12f);
    EXPECT_EQ(SkeletonAccess::Current(tree->skeleton.Get()), "lv1_start");
    Run(SkeletonAccess::Duration(tree->skeleton.Get(), "lv1_start")); // exactly the start animation's length
    EXPECT_EQ(SkeletonAccess::Current(tree->skeleton.Get()), "lv1_idle");
    EXPECT_FALSE(tree->upgrading);

    // Goes from Level1 directly to Done, so the levels between need not have been visited for the
    // harvest animation to play.
    tree->Upgrade(TreeState::Done);
    Run(0.15f);
    EXPECT_EQ(SkeletonAccess::Current(tree->skeleton.Get()), "thuhoach");
}

class Harvest : public FarmTest {
protected:
    // Counts direct children by name. A piece that has left the farm is no longer counted, so the
    // tests press and count without running frames in between.
    int PiecesUnder(Object& farm) {
        int n = 0;
        for (auto& child : farm.Children()) n += child->Name() == "Produce";
        return n;
    }
};

// With maxStack 2, presses one to three each send a piece, the fourth picks the tree and finishes,
// and the harvest entry grows by 3. With maxStack 3 it is four pieces and the fifth press.
TEST_F(Harvest, YieldsMaxStackPlusOnePiecesAndTheNextTapPicksTheTree) {
    FarmParts p = Build(1, kAfterCare);
    Frames(1);
    PlotParts& plot = p.plots[0];
    plot.plot->SetActivedTree(1);
    ThuHoach* h = plot.harvest;

    Tap(*h); // not armed: nothing
    h->Press(); // even reached some other way
    EXPECT_EQ(PiecesUnder(p.farm->GetObject()), 0);

    h->Init();
    // The stack is drawn at random in Init, so everything after this is measured against the drawn
    // value.
    const int maxStack = h->maxStack;
    EXPECT_TRUE(maxStack == 2 || maxStack == 3);
    EXPECT_FALSE(h->activedCollider2D->Enabled());
    // Init leaves the collider off for about a second; a tap on the plot can reach the harvest
    // only after that.
    Run(1.05f);
    EXPECT_TRUE(h->activedCollider2D->Enabled());
    EXPECT_TRUE(h->textBox->GetObject().ActiveSelf());
    EXPECT_EQ(SpriteAccess::Get(h->iconList[0].Get()).glyph, "🥕");

    for (int i = 1; i <= maxStack + 1; ++i) {
        h->Press();
        if (i == 1) {
            h->Init(); // once only: a second arming changes nothing
            EXPECT_EQ(h->maxStack, maxStack);
            // The first press has taken one from the stack. An Init that armed again would have
            // put countStack back to a full stack.
            EXPECT_EQ(h->countStack, maxStack - 1);
        }
        EXPECT_EQ(PiecesUnder(p.farm->GetObject()), i);
        EXPECT_FALSE(h->IsDone());
    }
    h->Press();
    EXPECT_TRUE(h->IsDone());
    EXPECT_EQ(plot.plot->GetTreeActived()->curState, TreeState::Done);
    EXPECT_EQ(p.farm->harvestList[1].amount, maxStack + 1) << "every piece the child saw is harvested";
    // A press after the end must neither send a piece nor add to the amount.
    h->Press();
    EXPECT_EQ(PiecesUnder(p.farm->GetObject()), maxStack + 1);
    EXPECT_EQ(p.farm->harvestList[1].amount, maxStack + 1);
}

// A tree gives two or three pieces before the last tap, each as likely.
TEST_F(Harvest, EachTreeDrawsTwoOrThreeForItsStack) {
    FarmParts p = Build(1, kAfterCare);
    Frames(1);
    std::map<int, int> drawn;
    // Fixed seeds make the 200 draws the same on every run, so the counts below cannot fail by
    // chance.
    for (int seed = 1; seed <= 200; ++seed) {
        engine::Rng().Seed(seed);
        ThuHoach* h = p.plots[0].harvest;
        // Init arms only once; clearing the flag lets it draw again on the same plot instead of
        // keeping the first draw.
        h->isActived = false;
        h->Init();
        ++drawn[h->maxStack];
    }
    // Checked before drawn[2] and drawn[3] are read, because operator[] on a map adds a missing
    // key and would change the size.
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn[2], 60);
    EXPECT_GT(drawn[3], 60);
}

TEST_F(Harvest, TwoPlotsOfOneSeedBothCount) {
    FarmParts p = Build(2, kAfterCare);
    Frames(1);
    int total = 0;
    for (auto& plot : p.plots) {
        // Both plots grow seed 2 and so share one harvest entry. If they draw 2 and 3, the entry
        // must reach 3 + 4 = 7.
        plot.plot->SetActivedTree(2);
        plot.harvest->Init();
        total += plot.harvest->maxStack + 1; // the pieces it sends
    }
    Run(1.1f);
    for (auto& plot : p.plots)
        while (!plot.harvest->IsDone()) plot.harvest->Press();
    EXPECT_EQ(p.farm->harvestList[2].amount, total);
}

TEST_F(Harvest, SeedIdsOutsideTheTreeListAreBroughtInOnceAtSowing) {
    struct Case { int seed; int tree; };
    FarmParts p = Build(3, kAfterCare);
    Frames(1);
    // Ids are clamped to the tree list: -3 becomes the first tree, 99 the last, index 2, and 1
    // stays as it is.
    const Case cases[] = {{-3, 0}, {99, 2}, {1, 1}};
    for (size_t i = 0; i < 3; ++i) {
        PlotParts& plot = p.plots[i];
        plot.plot->SetActivedTree(cases[i].seed);
        EXPECT_EQ(plot.plot->GetIndex(), cases[i].tree) << cases[i].seed;
        ASSERT_NE(plot.plot->GetTreeActived(), nullptr);
        plot.harvest->Init();
    }
    Run(1.1f);
    for (auto& plot : p.plots)
        while (!plot.harvest->IsDone()) plot.harvest->Press();
    EXPECT_GT(p.farm->harvestList[0].amount, 0);
    EXPECT_GT(p.farm->harvestList[2].amount, 0);
    // Looking up an icon does not clamp: an id outside the list gives no sprite. That is why the
    // plot has to bring the id into range when it is sown.
    EXPECT_TRUE(p.farm->GetIconFarmItem(99).IsNone());
    EXPECT_TRUE(p.farm->GetIconFarmItem(-1).IsNone());
}

TEST_F(Harvest, AFarmWithoutTreesHarvestsWithoutCrashing) {
    FarmParts p = Build(1, kAfterCare);
    // Both lists are emptied before the first frame, so the controller never runs with a tree or a
    // harvest entry.
    p.farm->treesList.clear();
    p.farm->harvestList.clear();
    Frames(1);
    PlotParts& plot = p.plots[0];
    plot.plot->SetActivedTree(4);
    // Sowing without templates leaves the plot with no tree. The harvest must still arm, take its
    // presses and reach done, logging what it lacks.
    EXPECT_EQ(plot.plot->GetTreeActived(), nullptr);
    plot.harvest->Init();
    Run(1.1f);
    while (!plot.harvest->IsDone()) plot.harvest->Press();
    EXPECT_TRUE(logs.Contains("no tree template"));
    EXPECT_TRUE(logs.Contains("no harvest entry"));
}

} // namespace
} // namespace farmtest
