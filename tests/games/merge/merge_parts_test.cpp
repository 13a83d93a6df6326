// The merge game's pieces on their own: the grid's maths, the characters'
// data, the reel's pitch, the character being built, the selection
// characters, and scene data that does not fit.
#include <gtest/gtest.h>

#include "games/merge/grid_system.h"
#include "games/merge/merge_records.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "tests/games/merge/merge_fixture.h"

namespace mergetest {
namespace {

// One world point, the cell size it is read at, and the cell that GetXY must report. The expected
// cell may lie outside the grid, because the conversion is checked without any bounds.
struct XYCase {
    float x, y, cellSize;
    int cellX, cellY;
};

TEST(MergeGrid, WorldPointsReadAsTheNearestCellHalvesToEven) {
    // The coordinate is divided by the cell size and then rounded, with exact halves going to the
    // even neighbour. At size 1, 0.5 gives 0 and 1.5 gives 2; at size 2, 3.0 becomes 1.5 and gives
    // 2, while 5.0 becomes 2.5 and also gives 2. Plain rounding away from zero would fail on 0.5,
    // 2.5 and -0.5.
    const XYCase cases[] = {
        {0.5f, 1.5f, 1, 0, 2}, {2.5f, 3.5f, 1, 2, 4}, {-0.5f, -1.5f, 1, 0, -2}, {0.49f, 0.51f, 1, 0, 1},
        {1.0f, 3.0f, 2, 0, 2}, {3.0f, 5.0f, 2, 2, 2}, {0.75f, 1.2f, 0.5f, 2, 2},
    };
    // One grid serves every row, since cellSize is overwritten before each conversion. The results
    // -2 and 4 lie outside its 4 by 4 cells, so GetXY must not clamp.
    GridSystem<int> grid(4, 4, 1, {}, [] { return 0; });
    for (const XYCase& c : cases) {
        grid.cellSize = c.cellSize;
        // No row expects -99, so a GetXY that leaves its outputs unwritten fails here.
        int x = -99, y = -99;
        grid.GetXY({c.x, c.y, 0}, x, y);
        EXPECT_EQ(x, c.cellX) << c.x << " at cell size " << c.cellSize;
        EXPECT_EQ(y, c.cellY) << c.y << " at cell size " << c.cellSize;
    }
}

TEST(MergeGrid, CellsOutsideReadAsNoneAndAreNotWritten) {
    int made = 0;
    // The factory returns its call number, which turns the stored values into a record of the fill
    // order. With x outer and y inner, (0,0), (0,1) and (1,0) hold 0, 1 and 2.
    GridSystem<int> grid(3, 2, 1.5f, {10, 10, 0}, [&] { return made++; });
    EXPECT_EQ(grid.GetValue(0, 1), 1) << "filled x outer, y inner";
    EXPECT_EQ(grid.GetValue(1, 0), 2);
    // One step past each of the four edges, and one point past both upper edges at once. Width and
    // height differ, so swapped bounds would show as well.
    const int outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}};
    for (auto& p : outside) {
        grid.SetValue(p[0], p[1], 42);
        EXPECT_FALSE(grid.GetValue(p[0], p[1]).has_value()) << p[0] << "," << p[1];
    }
    // The factory only made 0 to 5, so a 42 in here could only come from a refused write that
    // landed in another cell.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_NE(grid.GetValue(x, y), 42);
    // The last valid cell pins the upper bounds from the inside: (2, 1) is written while (3, 0)
    // and (0, 2) are not.
    grid.SetValue(2, 1, 42);
    EXPECT_EQ(grid.GetValue(2, 1), 42);
    // Cell (2, 1) at size 1.5 gives 2 * 1.5 = 3 and 1 * 1.5 = 1.5. The origin of (10, 10) would
    // have made it 13 and 11.5.
    EXPECT_EQ(grid.GetWorldPosition(2, 1), (engine::Vec3{3, 1.5f, 0})) << "the origin is not added";
    int x = 0, y = 0;
    // A NaN has no cell and converting it to int is undefined in C++, so it has to end as an index
    // that GetValue refuses. Starting from 0, 0, which is a valid cell, also catches outputs left
    // unwritten.
    grid.GetXY({NAN, 1, 0}, x, y);
    EXPECT_FALSE(grid.GetValue(x, y).has_value());
}

TEST(MergeRecords, ACopyHasListsOfItsOwnAndTheDecoysComeInFours) {
    MergeData data;
    data.mergePieces = {{0, "head", engine::Sprite::Emoji("🤖")}, {1, "hat", engine::Sprite::Emoji("🎩")}};
    for (const char* g : {"🍌", "🚗", "🐟", "🌵", "🎈", "🍩"}) data.randomFail.push_back(engine::Sprite::Emoji(g));
    MergeData copy = data.DeepCoppy();
    // Erasing from the copy would shrink the source too if both shared one list.
    copy.mergePieces.erase(copy.mergePieces.begin());
    EXPECT_EQ(data.mergePieces.size(), 2u);

    // A fixed seed makes the draw the same on each run, so a failure can be repeated.
    engine::Rng().Seed(7);
    const auto four = copy.GetRandomFail();
    ASSERT_EQ(four.size(), 4u);
    // Each pair is compared once. Six different glyphs are on offer, so a repeat would mean that
    // one entry was drawn twice.
    for (size_t i = 0; i < four.size(); ++i)
        for (size_t j = i + 1; j < four.size(); ++j) EXPECT_NE(four[i].glyph, four[j].glyph);
    copy.randomFail.resize(2);
    EXPECT_EQ(copy.GetRandomFail().size(), 2u) << "a scene with fewer decoys gives what it has";
}

TEST(MergeReel, ThePitchClimbsToTwoThenFallsToNothing) {
    MechineSlot reel;
    reel.StepPitch();
    EXPECT_FLOAT_EQ(reel.tem, 1.01f);
    // The count begins at 1 because the step above has already been taken. The limit of 1000 ends
    // the loop if the pitch never turns round.
    int updates = 1;
    while (reel.dir > 0 && updates < 1000) reel.StepPitch(), ++updates;
    // Adding 0.01 a hundred times in floats does not land exactly on 2, so the turn may come one
    // step early or late.
    EXPECT_NEAR(updates, 100, 1) << "a hundred updates from 1 to 2";
    EXPECT_GE(reel.tem, 2.0f);
    // The steps go on well after the pitch has reached the bottom, so the exact comparison with 0
    // shows that it neither goes negative nor starts to climb again.
    for (int i = 0; i < 400; ++i) reel.StepPitch();
    EXPECT_EQ(reel.tem, 0.0f) << "and it stays at 0";
}

TEST_F(MergeScene, AttachingAPartRestartsEveryPartsLoopTogether) {
    PickAndSpin(0);
    MergeSpineCtrl& c = *Character();
    c.ChangleAnimation(3);
    // Letting the loops run for 0.6 s moves them off their start. Without it a track time of 0
    // after the next attachment would prove nothing.
    testsupport::StepFor(game.world, 0.6f);
    c.ChangleAnimation(1);
    for (size_t i = 0; i < c.pieceTypes.size(); ++i) {
        engine::Skeleton& s = *c.pieceTypes[i].skeletonAnimation.Get();
        EXPECT_EQ(s.CurrentAnimation(), c.pieceTypes[i].animName) << "part " << i << ", hidden ones too";
        EXPECT_EQ(s.TrackTime(), 0.0f) << "part " << i;
        // Only the two attached parts are visible, yet the hidden ones were restarted as well, so
        // all of them share one time base.
        EXPECT_EQ(s.GetObject().ActiveSelf(), i == 1 || i == 3);
    }
    EXPECT_FALSE(c.baseAnimation->GetObject().ActiveSelf());
    EXPECT_EQ(c.CurPiceIndex(), 1);
    testsupport::StepFor(game.world, 0.5f);
    EXPECT_FLOAT_EQ(c.spriteRenderer[1]->Alpha(), 0.0f) << "its silhouette has faded";
    // Part 2 has not been attached, so its silhouette must stay visible while that of part 1 is
    // gone.
    EXPECT_GT(c.spriteRenderer[2]->Alpha(), 0.3f);
}

TEST_F(MergeScene, APartWithoutASilhouetteOrOutOfRangeStillAttaches) {
    PickAndSpin(0);
    MergeSpineCtrl& c = *Character();
    // Only silhouettes 0 and 1 remain, so attaching part 3 has none to fade and must not index
    // past the list.
    c.spriteRenderer.resize(2); // a figure drawn with fewer silhouettes than parts
    engine::LogCapture log;
    c.ChangleAnimation(3);
    EXPECT_TRUE(c.pieceTypes[3].actived);
    // The index is brought into range: 9 is above the last part, 4, so part 4 is attached.
    c.ChangleAnimation(9); // a box that names no part: the nearest one, said in the log
    EXPECT_TRUE(c.pieceTypes[4].actived);
    EXPECT_EQ(LogCount(log, "no part 9; part 4 is attached"), 1);
}

TEST_F(MergeScene, TheLastPartFinishesOnceWithStandWinAndDance) {
    PickAndSpin(0);
    MergeSpineCtrl& c = *Character();
    engine::LogCapture log;
    // Going through the parts in order makes the last index the one that completes the figure; the
    // finish must come from that call and no earlier one.
    for (int i = 0; i < int(c.pieceTypes.size()); ++i) c.ChangleAnimation(i);
    EXPECT_TRUE(c.isDone);
    EXPECT_EQ(LogCount(log, "Done??"), 1);
    c.ChangleAnimation(0); // later calls change nothing
    EXPECT_EQ(LogCount(log, "Done??"), 1);
    engine::Skeleton& whole = *c.baseAnimation.Get();
    EXPECT_TRUE(whole.GetObject().ActiveSelf());
    EXPECT_EQ(whole.GetColor(), engine::Color::White()) << "the whole figure shows in its colours";
    for (auto& p : c.pieceTypes) EXPECT_FALSE(p.skeletonAnimation->GetObject().ActiveSelf());
    EXPECT_EQ(whole.CurrentAnimation(), "stand");
    // The animations follow each other without another call: stand has given way to win by 1.02 s,
    // and win to xdance by 2.32 s.
    testsupport::StepFor(game.world, 1.02f);
    EXPECT_EQ(whole.CurrentAnimation(), "win");
    testsupport::StepFor(game.world, 1.3f);
    EXPECT_EQ(whole.CurrentAnimation(), "xdance");
}

TEST_F(MergeScene, ACharacterPickedBeforeItLandsStandsInItsPlace) {
    MergeSelect& s = Select(0);
    const float placed = -3.9f;
    EXPECT_GT(s.GetObject().LocalPosition().y, 2.0f) << "above its place before the entrance";
    // Two frames leave the character still high up. A pick that took its current height for its
    // place would leave it there, instead of at -3.9.
    testsupport::StepFrames(game.world, 2); // still in the entrance's delay
    Manager().MergeSelecetClick(s);
    testsupport::StepFor(game.world, 0.5f);
    EXPECT_NEAR(s.GetObject().LocalPosition().y, placed, 1e-4f);
    EXPECT_EQ(s.skeletonAnimation->CurrentAnimation(), "win");
    EXPECT_NEAR(s.GetObject().LocalScale().x, 0.78f, 1e-4f) << "the punch ends on its own scale";
}

// Boxes that overlap: the part is on the box it entered last among those it
// still touches, so leaving the other one keeps it on its own.
TEST_F(MergeScene, OverOverlappingBoxesThePartKeepsToTheBoxItIsStillOn) {
    PickAndSpin(0);
    MergeItem& part = Winner();
    engine::Object& own = Box(part.TypeName()).GetObject();
    engine::Object& other = OtherBox(part.TypeName()).GetObject();
    other.SetPosition(own.Position() + engine::Vec3{0.9f, 0, 0}); // half over the part's own box
    // The boxes stand 0.9 apart, so 0.45 to the right is midway between their centres and 0.5 to
    // the left is 1.4 from the other one. The part enters the other box last, and leaving it must
    // bring the answer back to its own.
    const engine::Vec2 path[] = {ScreenAt(own.Position() - engine::Vec3{0.5f, 0, 0}),   // its own box only
                                 ScreenAt(own.Position() + engine::Vec3{0.45f, 0, 0}),   // both
                                 ScreenAt(own.Position() - engine::Vec3{0.5f, 0, 0})};   // its own only again
    Input().InjectPointerDown(ScreenOf(part.GetObject()));
    testsupport::StepFrames(game.world, 1);
    for (engine::Vec2 at : path) {
        Input().InjectPointerMove(at);
        // A few frames at each stop let the contacts begin and end before the pointer moves on.
        testsupport::StepFrames(game.world, 4);
    }
    Input().InjectPointerUp(path[2]);
    testsupport::StepFrames(game.world, 1);
    EXPECT_EQ(Sounds("merge_placed"), 1);
    EXPECT_EQ(Sounds("merge_back"), 0);
}

TEST_F(MergeScene, OverTwoBoxesAtOnceThePartIsOnTheOneItEnteredLast) {
    PickAndSpin(0);
    MergeItem& part = Winner();
    engine::Object& own = Box(part.TypeName()).GetObject();
    engine::Object& other = OtherBox(part.TypeName()).GetObject();
    other.SetPosition(own.Position() + engine::Vec3{0.9f, 0, 0});
    Input().InjectPointerDown(ScreenOf(part.GetObject()));
    testsupport::StepFrames(game.world, 1);
    // This point is 1.5 from the centre of the part's own box, so only the other box is touched.
    // The next stop touches both and makes its own box the later one, the reverse of the test
    // above.
    Input().InjectPointerMove(ScreenAt(other.Position() + engine::Vec3{0.6f, 0, 0})); // the other box first
    testsupport::StepFrames(game.world, 4);
    Input().InjectPointerMove(ScreenAt(own.Position() + engine::Vec3{0.45f, 0, 0})); // then both
    testsupport::StepFrames(game.world, 4);
    Input().InjectPointerUp(ScreenAt(own.Position() + engine::Vec3{0.45f, 0, 0}));
    testsupport::StepFrames(game.world, 1);
    EXPECT_EQ(Sounds("merge_placed"), 1);
}

// Scene data the game cannot use in full: a line in the log, and play goes on.
TEST(MergeSceneData, BrokenCharactersAreReportedAndPlayGoesOn) {
    // The scene is loaded by hand here instead of by the fixture, because its data has to be
    // changed first.
    testsupport::GameScene game{"merge"};
    std::string bytes;
    std::string error;
    ASSERT_TRUE(game.scenes.files.Read("scenes/MergeScene.json", bytes, error)) << error;
    // the robot keeps two decoys, the princess's parts are no list
    while (bytes.rfind("//", 0) == 0) bytes.erase(0, bytes.find('\n') + 1);
    // JSON has no comments, so the leading lines that start with two slashes had to go before the
    // text could be parsed.
    engine::Json scene = engine::Json::parse(bytes);
    engine::Json& manager = scene["objects"][1]["components"][0];
    // The manager is reached by its position in the scene. This stops the test if the scene is
    // rearranged, before the changes below hit some other component.
    ASSERT_EQ(manager["type"], "MergeSceneManger");
    manager["mergeDatas"][0]["randomFail"] = engine::Json::array({"🍌", "🚗"});
    manager["mergeDatas"][1]["mergePieces"] = 7;
    bytes = scene.dump();
    game.scenes.files.Put("scenes/MergeScene.json", bytes);

    engine::LogCapture log;
    ASSERT_TRUE(game.Load("MergeScene"));
    EXPECT_NE(game.Problems().find("mergeDatas: expected a list"), std::string::npos) << game.Problems();
    EXPECT_EQ(LogCount(log, "character 0 has 2 decoys, fewer than 4"), 1);
    EXPECT_EQ(LogCount(log, "character 1 has no parts or no template"), 1);
    testsupport::StepFor(game.world, 1.5f);
    MergeSceneManger& m = *MergeSceneManger::Instance();
    ASSERT_EQ(m.mergeDatas.size(), 3u) << "the other characters are kept";

    // A refused pick must leave the lock open, or the good character picked below could not be
    // chosen.
    m.MergeSelecetClick(*m.mergeSelects[1].Get());
    EXPECT_FALSE(m.lockSelect) << "the character without parts cannot be picked";
    EXPECT_EQ(LogCount(log, "character 1 has no data to build"), 1);

    m.MergeSelecetClick(*m.mergeSelects[0].Get());
    MechineSlot& last = *m.mechineSlots[2].Get();
    // The last reel is waited for with a limit of 8 s; its picture must be shown and its spin over
    // before the results are read.
    ASSERT_TRUE(testsupport::StepUntil(game.world, [&] { return last.mergeItem && last.mergeItem->isShow && !last.Spinning(); }, 8));
    // An index of 0 or more marks a real part, while decoys and fillers are negative. One real
    // part must still be dealt although character 0 has too few decoys.
    int real = 0;
    for (auto& s : m.mechineSlots) real += s->mergeItem->GetIndex() >= 0 ? 1 : 0;
    EXPECT_EQ(real, 1) << "the reels without a decoy of their own show a filler that takes no box";
}

} // namespace
} // namespace mergetest
