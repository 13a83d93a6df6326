// The controller's chain of stages: each opens once, in order, after the
// closing routine of the one before; the collective checks close a stage
// once however often they pass.
#include <map>
#include <set>

#include "platform/anim/skeleton.h"
#include "tests/games/farm/farm_fixture.h"
#include "toolkit/next_touch.h"

namespace farmtest {
namespace {

class StageChain : public FarmTest {};

// Plays the whole chain with real drags and taps. Every wait has a bound of 30 s, so a stage that
// hangs fails with its number instead of blocking the run.
TEST_F(StageChain, PlayingTheTenStagesOpensEachOnceInOrder) {
    FarmParts p = Build(4);
    Frames(1);
    for (int stage = 1; stage <= 10; ++stage) {
        ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(stage); }, 30)) << "stage " << stage << " never opened";
        ASSERT_TRUE(PlayStage(p, stage)) << "stage " << stage;
        ASSERT_TRUE(RunUntil([&] { return p.farm->StageClosed(stage); }, 30)) << "stage " << stage << " never closed";
    }
    ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(11); }, 30));
    for (int stage = 1; stage <= 11; ++stage) EXPECT_EQ(p.farm->StageOpenCount(stage), 1) << stage;
    // The trace holds a line for each opening and one ending in "done" for each closing. Dropping
    // the latter leaves the openings in the order they happened.
    std::vector<std::string> opened;
    for (auto& line : farmTrace)
        if (!line.ends_with("done")) opened.push_back(line);
    EXPECT_EQ(opened, (std::vector<std::string>{"stage 1 rubbish", "stage 2 scarecrow", "stage 3 pump", "stage 4 raking",
                                                "stage 5 digging", "stage 6 sowing", "stage 7 covering", "stage 8 watering",
                                                "stage 9 sunshine", "stage 10 fertilising", "stage 11 caterpillars"}));
    // The trees have grown through the three care levels.
    for (auto& plot : p.plots) {
        ASSERT_NE(plot.plot->GetTreeActived(), nullptr);
        EXPECT_EQ(plot.plot->GetTreeActived()->curState, TreeState::Level3);
    }
    EXPECT_EQ(Count("game15@Loa1"), 9); // the praise closes every stage but the scarecrow's
}

// When a stage is ready for the child's first touch, the first mark is that
// touch; when the stage is over nothing of it is marked.
TEST_F(StageChain, EveryStageMarksItsFirstTouchAndClearsItsMarksWhenItEnds) {
    FarmParts p = Build(2);
    struct First {
        Object* item;
        Object* target; // nullptr: a tap
    };
    PlotParts& first = p.plots[0];
    // The first touch is a tap in stages 1 and 6 and a drag in the others. Stage 8 is the odd one:
    // the can goes to the pump first, not to a plot. The pointers stay valid because the farm's
    // parts are collected once, before the table is built.
    const std::map<int, First> expected = {
        {1, {&p.bin->GetObject(), nullptr}},
        {2, {&p.scarecrow->GetObject(), &p.scarecrowSpot->GetObject()}},
        {3, {&p.pump->GetObject(), &p.pumpSpot->GetObject()}},
        {4, {&p.rake->GetObject(), &p.soil->GetObject()}},
        {5, {&p.spade->GetObject(), &first.dig->GetObject()}},
        {6, {&first.sow->textBox->GetObject(), nullptr}},
        {7, {&p.coverSpade->GetObject(), &first.cover->GetObject()}},
        {8, {&p.can->GetObject(), &p.pumpSpot->colliderActived->GetObject()}},
        {9, {&p.sun->GetObject(), &first.sun->GetObject()}},
        {10, {&p.bag->GetObject(), &first.feed->GetObject()}},
    };
    // Records which stages called onReady. Without the count at the end, a callback that never ran
    // would let the test pass with nothing checked.
    std::set<int> seen;
    // PlayStage calls this just before its first touch. The assertion on an empty list leaves only
    // the callback, but it does so before ready[0] is read.
    onReady = [&](int stage) {
        seen.insert(stage);
        auto ready = toolkit::NextTouch::Ready(world);
        ASSERT_FALSE(ready.empty()) << "stage " << stage << " marks nothing";
        EXPECT_EQ(ready[0].item, expected.at(stage).item) << "stage " << stage << ": " << ready[0].item->Path();
        EXPECT_EQ(ready[0].target, expected.at(stage).target) << "stage " << stage;
    };
    Frames(1);
    for (int stage = 1; stage <= 10; ++stage) {
        ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(stage); }, 30)) << "stage " << stage;
        ASSERT_TRUE(PlayStage(p, stage)) << "stage " << stage;
        ASSERT_TRUE(RunUntil([&] { return p.farm->StageClosed(stage); }, 30)) << "stage " << stage;
        // Read as soon as the stage has closed, before the next one opens and puts up its own
        // marks.
        EXPECT_TRUE(toolkit::NextTouch::Ready(world).empty()) << "stage " << stage << " left a mark";
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST_F(StageChain, TheGuideInterludeOpensTheRubbishStage) {
    FarmParts p = Build(2);
    Frames(1);
    // interlude(1): in at 1 s, talk at 2 s, out at 7 s, the bin at 8 s
    const Vec3 offStage = p.guide->moveFrom;
    // The runs add up to 1.05, 2.05, 5.45, 7.05 and 8.05 s, so each look comes shortly after the
    // event it checks. The talk begun at 2 s ends at 5.3 s, which is why it is over at 5.45 s.
    Run(1.05f);
    EXPECT_EQ(sounds, (std::vector<std::string>{"game2@Loa2"}));
    Run(1.0f);
    EXPECT_TRUE(p.guide->isTalking);
    EXPECT_EQ(p.guide->GetObject().Position(), p.guide->moveTo);
    Run(3.4f);
    EXPECT_FALSE(p.guide->isTalking); // talking lasts 3.3 s
    Run(1.6f);
    EXPECT_EQ(sounds.back(), "game3@Loa2");
    // The guide is only now leaving; the bin must wait until the slide out is over.
    EXPECT_FALSE(p.bin->GetObject().ActiveSelf());
    Run(1.0f);
    EXPECT_TRUE(p.bin->GetObject().ActiveSelf());
    EXPECT_TRUE(p.farm->racGroup->ActiveSelf());
    EXPECT_EQ(p.guide->GetObject().Position(), offStage);
}

// The guide talks for 3.3 s; asked to talk again while talking, it goes on
// with the talk it has (no new wave, no longer talk).
TEST_F(StageChain, TheGuideTalksThreePointThreeSecondsAndATalkWhileTalkingDoesNothing) {
    FarmParts p = Build(1, 11);
    Frames(1);
    auto* skeleton = p.guide->skeletonAnimation->GetComponent<engine::Skeleton>();
    p.guide->PlayTalk();
    EXPECT_TRUE(p.guide->isTalking);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "idle2");
    Run(0.5f);
    // The track time at the second call. A wave started afresh would be back near zero one frame
    // later, below this value.
    const float waved = skeleton->TrackTime(0);
    p.guide->PlayTalk();
    Frames(1);
    EXPECT_GT(skeleton->TrackTime(0), waved) << "the wave was not started again";
    // Together with the 0.5 s and the single frame already run, this stops one frame short of 3.25
    // s. The next 0.1 s leads to about 3.33 s, just past the end at 3.3 s. A talk restarted at 0.5
    // s would last until 3.8 s.
    Run(3.25f - 0.5f - 2 * kFrame);
    EXPECT_TRUE(p.guide->isTalking) << "still talking just before 3.3 s";
    Run(0.1f);
    EXPECT_FALSE(p.guide->isTalking) << "done by 3.35 s, not 4.3 s";
    EXPECT_EQ(skeleton->CurrentAnimation(0), "idle");
}

TEST_F(StageChain, ADiggingClosingHandsOverToSowingThreeSecondsLater) {
    FarmParts p = Build(2, 5);
    Frames(1);
    // The spade must have arrived and be usable first, so that the closing has a tool in place to
    // slide out.
    ASSERT_TRUE(WaitReady(DragOf(*p.spade)));
    // Sets the flags by hand instead of digging, so that the time measured from here is the
    // closing routine's alone and not the 6 s of a dig.
    for (auto& plot : p.plots) plot.dig->isDone = true;
    p.farm->CheckFinishDaoHo();
    const double closed = Now();
    // the spade slides out at once, praise at +2 s, sowing at +3 s
    Run(0.6f);
    EXPECT_FALSE(p.spade->GetObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Count("game15@Loa1") == 1; }, 5));
    EXPECT_NEAR(Now() - closed, 2.0, 0.05);
    // Still measured from the closing: the praise at 2 s and the opening at 3 s belong to one
    // sequence, so the wait for the first is part of the second.
    ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(6); }, 5));
    EXPECT_NEAR(Now() - closed, 3.0, 0.05);
    // Opening the sowing stage must show the bubble of every plot, not just the first.
    for (auto& plot : p.plots) EXPECT_TRUE(plot.sow->textBox->GetObject().ActiveSelf());
}

// Each collective check, passing again and again, opens the next stage once.
struct CheckCase {
    // The stage the farm starts at, the controller's check for it, and a function that marks that
    // stage's step done on one plot. The check has to fit the stage, since a report for a stage
    // that is not open is ignored.
    int stage;
    void (FarmManager::*check)();
    void (*finish)(PlotParts&);
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << "stage " << c.stage; }

class CollectiveCheck : public FarmTest, public ::testing::WithParamInterface<CheckCase> {};

// Three plots make it possible to check with some done and one pending. The check must refuse
// then, pass when the last flag is set, and change nothing on later calls.
TEST_P(CollectiveCheck, PassesOnceWhenTheLastPlotIsDoneAndOpensTheNextStageOnce) {
    const CheckCase c = GetParam();
    FarmParts p = Build(3, c.stage);
    ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(c.stage); }));
    c.finish(p.plots[0]);
    c.finish(p.plots[1]);
    (p.farm->*c.check)();
    EXPECT_FALSE(p.farm->StageClosed(c.stage)) << "one plot is still pending";
    // With the last plot done the check is called twice in the same frame and once more 0.1 s
    // later. That covers both a repeat before any frame has run and one while the closing routine
    // is under way.
    c.finish(p.plots[2]);
    (p.farm->*c.check)();
    (p.farm->*c.check)();
    Run(0.1f);
    (p.farm->*c.check)();
    EXPECT_TRUE(p.farm->StageClosed(c.stage));
    ASSERT_TRUE(RunUntil([&] { return p.farm->StageOpened(c.stage + 1); }, 10));
    // Opening might be reached twice, the second time a little later; two more seconds let such a
    // repeat show up in the count.
    Run(2);
    EXPECT_EQ(p.farm->StageOpenCount(c.stage + 1), 1);
    EXPECT_EQ(std::count(farmTrace.begin(), farmTrace.end(), "stage " + std::to_string(c.stage) + " done"), 1);
    // A single praise shows that the closing routine itself ran once, not only that the stage was
    // marked done once.
    EXPECT_EQ(Count("game15@Loa1"), 1);
}

// The checks of the six stages that need every plot, 5 to 10. The names come out as Stage5 to
// Stage10.
INSTANTIATE_TEST_SUITE_P(
    EveryPlotStep, CollectiveCheck,
    ::testing::Values(CheckCase{5, &FarmManager::CheckFinishDaoHo, [](PlotParts& x) { x.dig->isDone = true; }},
                      CheckCase{6, &FarmManager::CheckFinishGieoHat, [](PlotParts& x) { x.sow->isDone = true; }},
                      CheckCase{7, &FarmManager::CheckFinishNapDat, [](PlotParts& x) { x.cover->isDone = true; }},
                      CheckCase{8, &FarmManager::CheckFinishTuoiNuoc, [](PlotParts& x) { x.water->isDone = true; }},
                      CheckCase{9, &FarmManager::CheckFinishChieuNang, [](PlotParts& x) { x.sun->isDone = true; }},
                      CheckCase{10, &FarmManager::CheckFinishBonPhan, [](PlotParts& x) { x.feed->isDone = true; }}),
    [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

TEST_F(StageChain, ReportsOfAStageThatIsNotOpenAreIgnored) {
    FarmParts p = Build(2, 5);
    Frames(1);
    // Every covering flag is set while digging is the open stage, so the flags alone would satisfy
    // the check. Only the test for the open stage can turn the report away.
    for (auto& plot : p.plots) plot.cover->isDone = true;
    p.farm->CheckFinishNapDat();  // covering has not opened
    p.farm->CheckDonRac();        // rubbish closed long ago
    p.farm->CheckFinishBunhin();
    // Longer than the three seconds a closing takes to open the next stage, so a wrongly accepted
    // report would have opened one by now.
    Run(5);
    EXPECT_FALSE(p.farm->StageOpened(8));
    EXPECT_EQ(p.farm->StageOpenCount(2), 0); // skipped as done before stage 5, never reopened
    EXPECT_FALSE(p.farm->StageOpened(6));
    EXPECT_TRUE(logs.Contains("report ignored"));
}

TEST_F(StageChain, ASecondControllerDestroysItselfAndTheFirstRunsOn) {
    FarmParts p = Build(1);
    Object* second = world.CreateObject("Farm2");
    second->AddComponent<FarmManager>();
    // The frame lets the second controller find that an instance exists and remove itself with its
    // object. The first must stay the instance and must not open its stage again.
    Frames(1);
    EXPECT_TRUE(logs.Contains("Another instance of FarmManager is already exist! Destroying self..."));
    EXPECT_EQ(FarmManager::Instance(), p.farm);
    EXPECT_EQ(world.Find("Farm2"), nullptr);
    EXPECT_EQ(p.farm->StageOpenCount(1), 1);
}

TEST_F(StageChain, DeveloperKeysWorkInDebugBuildsOnly) {
    FarmParts p = Build(2, 5);
    Frames(1);
    // Drops the sounds of the stage's own opening, so that whatever is recorded afterwards comes
    // from the keys.
    sounds.clear();
    // Each key is given a frame of its own to be seen. NDEBUG is settled at compile time, so one
    // build checks only one of the two branches below.
    Input().InjectKeyDown("Q");
    Frames(1);
    Input().InjectKeyUp("Q");
    Input().InjectKeyDown("2");
    Frames(1);
#ifdef NDEBUG
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(p.farm->StageOpened(6));
#else
    EXPECT_EQ(sounds.front(), "game2@Loa2");
    EXPECT_EQ(p.farm->StageOpenCount(6), 1);
    EXPECT_TRUE(p.plots[0].sow->textBox->GetObject().ActiveSelf());
#endif
}

TEST_F(StageChain, WateringBubblesComeOnceWhateverCallsActiveTuoiNuoc) {
    FarmParts p = Build(3, 8);
    Frames(1);
    // Two calls in a row must leave a single run of bubbles, which the count of log lines at the
    // end confirms.
    p.farm->ActiveTuoiNuoc();
    p.farm->ActiveTuoiNuoc();
    // one bubble every 0.1 s after a first 0.1 s
    Run(0.12f);
    // At 0.12 s the first bubble, due at 0.1 s, is up and the second, due at 0.2 s, is not.
    EXPECT_TRUE(p.plots[0].water->textBox->GetObject().ActiveSelf());
    EXPECT_FALSE(p.plots[1].water->textBox->GetObject().ActiveSelf());
    // Reaches 0.42 s, past the third bubble at 0.3 s, so all three plots must be armed.
    Run(0.3f);
    for (auto& plot : p.plots) EXPECT_TRUE(plot.water->armed);
    int shown = 0;
    for (auto& line : logs.Lines()) shown += line.text == "Actived Tuoi Nuoc Show IE";
    EXPECT_EQ(shown, 1);
}

} // namespace
} // namespace farmtest
