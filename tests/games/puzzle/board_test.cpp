// The board: dealing in batches, snapping and returning, wrong moves, a
// placed piece counted once, a press or a tap during a flight, the finish,
// and a board stored as solved.
#include <algorithm>
#include <set>

#include "platform/physics/contact_area.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "tests/games/puzzle/puzzle_fixture.h"
#include "toolkit/next_touch.h"

namespace puzzletest {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class BoardTest : public PuzzleTest {};

// Reads the draw order from the piece's sorting group, which the piece must have, since the
// component is not checked.
int Order(const PuzzlePieceKid& p) { return p.GetObject().GetComponent<engine::SortingGroup>()->sortingOrder; }
// Tells whether the piece can be touched at all, as its contact area decides that.
bool AreaOn(const PuzzlePieceKid& p) { return p.GetObject().GetComponent<engine::ContactArea>()->Enabled(); }

// A mode, a number of slots and the batch sizes that must follow, in order; the sizes add up to
// the pieces of the mode.
struct BatchCase {
    ModeSub mode;
    int slots;
    std::vector<size_t> batches;
};

class Batches : public PuzzleTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batches, HoldAsManyPiecesAsThereAreSlotsAndComeWhenTheLastIsPlaced) {
    const BatchCase& c = GetParam();
    Build({.slots = c.slots});
    OpenAndDeal(c.mode, 0);
    std::vector<size_t> dealt;
    std::set<PuzzlePieceKid*> seen;
    // The longest case needs 3 rounds. The limit of 12 only keeps a board that never finishes from
    // looping for ever.
    for (int round = 0; round < 12 && !Board()->hasFinish; ++round) {
        ASSERT_TRUE(UntilBatch());
        std::vector<PuzzlePieceKid*> batch = Waiting();
        dealt.push_back(batch.size());
        // The insert reports false when the piece was already seen, in this batch or an earlier
        // one.
        for (PuzzlePieceKid* p : batch) EXPECT_TRUE(seen.insert(p).second) << "a piece dealt twice";
        const auto& list = Board()->pieceList;
        for (PuzzlePieceKid* p : batch) {
            EXPECT_FALSE(Board()->Dealing()) << "the next batch waits until every piece of this one is placed";
            // The piece's index in the board's list is also the number of its place, so it tells
            // where the piece has to be dropped.
            const int k = int(std::find_if(list.begin(), list.end(), [&](auto& h) { return h.Get() == &p->GetObject(); }) - list.begin());
            Drag(*p, PlaceOf(c.mode, k));
        }
        // The last piece of a batch either finishes the board or clears the stack for the next
        // batch; without one or the other a drop was not counted.
        ASSERT_TRUE(RunUntil([&] { return Board()->hasFinish || Board()->stacks.empty(); }, 5)) << "a piece was not placed";
    }
    EXPECT_EQ(dealt, c.batches);
}

// Nine pieces in 4 slots come as 4, 4 and 1, and six as 4 and 2. With 9 slots everything comes in
// one batch, and with 2 slots six pieces take three full ones.
INSTANTIATE_TEST_SUITE_P(Board, Batches,
                         ::testing::Values(BatchCase{ModeSub::Mode3x3, 4, {4, 4, 1}}, BatchCase{ModeSub::Mode3x2, 4, {4, 2}},
                                           BatchCase{ModeSub::Mode3x3, 9, {9}}, BatchCase{ModeSub::Mode3x2, 2, {2, 2, 2}}));

TEST_F(BoardTest, ADealTakesThreeSecondsThenEachPieceFliesOneSecondAfterTheOneBefore) {
    Build();
    PuzzleManager::Instance()->PuzzleSeleted(ModeSub::Mode3x3, 0);
    ASSERT_TRUE(RunUntil([&] { return Board()->Dealt(); }, 3)) << "the cover lifts, the board starts";
    // Times are measured from the start of the deal, after the cover, so the length of the cover
    // does not matter here.
    const double start = Now();
    for (PuzzlePieceKid* p : Pieces()) {
        EXPECT_EQ(p->GetObject().Position().XY(), (Vec2{20, 20})) << "every piece waits at the dealing point";
        EXPECT_FALSE(p->GetObject().ActiveSelf());
    }
    EXPECT_EQ(PuzzleManager::Instance()->Chapter()->CurrentAnimation(), "goimanhghep");
    Run(3.0f - 0.1f);
    EXPECT_EQ(Sounds("game1@Loa1"), 0) << "nothing flies before 3 s";
    // pieces start at 3 s, 3.3 s, 3.6 s and 3.9 s; each one shown at 0.8 with a whoosh
    std::vector<double> starts;
    for (int i = 0; i < 4; ++i) {
        // The whoosh marks the moment a piece sets off, so waiting for count i + 1 gives the start
        // of piece i.
        ASSERT_TRUE(RunUntil([&] { return Sounds("game1@Loa1") > i; }, 2));
        starts.push_back(Now() - start);
    }
    // The starts are 0.3 s apart: piece 2 is due at 3.0 + 0.6 = 3.6 s. The tolerance leaves room
    // for the length of a frame.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(starts[size_t(i)], 3.0 + 0.3 * i, 0.05) << i;
    // The fourth piece has just set off at 3.9 s, when the first has flown for 0.9 s of its 1 s.
    // All four are therefore in the air at once.
    int shown = 0;
    for (PuzzlePieceKid* p : Pieces())
        if (p->GetObject().ActiveSelf()) {
            ++shown;
            EXPECT_FLOAT_EQ(p->GetObject().LocalScale().x, 0.8f);
            EXPECT_FALSE(AreaOn(*p)) << "not to be taken while it flies";
        }
    EXPECT_EQ(shown, 4);
    // the last lands at 4.9 s, in slot 3, and only then can be taken
    ASSERT_TRUE(RunUntil([&] { return !Board()->Dealing(); }, 2));
    // The last start at 3.9 s plus a flight of 1 s.
    EXPECT_NEAR(Now() - start, 4.9, 0.05);
    EXPECT_EQ(Waiting().size(), 4u);
    // Positions are kept in a set, so two pieces sharing a slot would count as one.
    std::set<std::pair<float, float>> slots;
    for (PuzzlePieceKid* p : Waiting()) {
        EXPECT_TRUE(AreaOn(*p));
        slots.insert({At(*p).x, At(*p).y});
    }
    EXPECT_EQ(slots.size(), 4u) << "one piece a slot";
}

TEST_F(BoardTest, ADropSnapsWithinHalfAUnitOfItsPlaceAndReturnsFromFurther) {
    struct Case { const char* what; Vec2 offset; bool placed; };
    // The distance is measured in a straight line and must be under 0.5. An offset of 0.3465 on
    // both axes is 0.49 away and snaps, 0.3536 is just over 0.5 and does not, and 0.49 on both is
    // about 0.69 away although each axis alone would pass.
    const Case cases[] = {{"on its place", {0, 0}, true},
                          {"0.49 away", {0.49f, 0}, true},
                          {"0.49 away on a slant", {0.3465f, -0.3465f}, true},
                          {"0.5 away", {0, 0.5f}, false},
                          {"0.5 away on a slant", {0.3536f, 0.3536f}, false},
                          {"0.49 away in x and y only together", {0.49f, 0.49f}, false}};
    // Nine slots put every piece in the first batch, so any piece can be picked by its number.
    Build({.pictures = 1, .slots = 9});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Choosing the picture again gives a new board for each case, with all 9 pieces loose.
        PuzzleManager::Instance()->PuzzleSeleted(ModeSub::Mode3x3, 0);
        ASSERT_TRUE(UntilBatch());
        PuzzlePieceKid* piece = Piece(4);
        const Vec2 slot = At(*piece);
        // Held, then let go exactly there (the pointer's own path rounds).
        Press(slot);
        ASSERT_TRUE(piece->isDrag);
        piece->GetObject().SetPosition(Vec3(PlaceOf(ModeSub::Mode3x3, 4) + c.offset));
        // The drop is made by hand at the exact position. Moving the pointer there would bring in
        // rounding, and the cases differ by only a hundredth of a unit.
        piece->OnPointerUp({});
        Release(); // the finger's own release comes after: nothing more happens
        EXPECT_TRUE(piece->isBack);
        // The longer of the two flights, the way back, takes 1 s, so the piece is at rest in
        // either case.
        Run(1.05f);
        EXPECT_FALSE(piece->isBack);
        EXPECT_EQ(piece->HasDone(), c.placed);
        const Vec2 expected = c.placed ? PlaceOf(ModeSub::Mode3x3, 4) : slot;
        EXPECT_NEAR(At(*piece).x, expected.x, 1e-3f);
        EXPECT_NEAR(At(*piece).y, expected.y, 1e-3f);
        EXPECT_EQ(Board()->numPieceUnDone, c.placed ? 8 : 9);
    }
}

TEST_F(BoardTest, AMissOverThePictureIsAWrongMoveAndOneBackTowardsTheSlotsIsNot) {
    struct Case { const char* what; Vec2 drop; bool wrong; };
    // piece 0 belongs at (-1, 1); the board's own x decides, not the distance
    const Case cases[] = {{"over another place", {1, -1}, true},
                          {"just left of 2", {1.99f, 0}, true},
                          {"at 2", {2.0f, 0}, false},
                          {"among the slots", {3.5f, -2}, false},
                          {"far left", {-6, 3}, true}};
    Build({.pictures = 1, .slots = 9});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleManager::Instance()->PuzzleSeleted(ModeSub::Mode3x3, 0);
        ASSERT_TRUE(UntilBatch());
        PuzzlePieceKid* piece = Piece(0);
        const Vec2 slot = At(*piece);
        // The resting order is kept to compare with later, as it differs from piece to piece and
        // must come back after the flight.
        const int rest = Order(*piece);
        soundLog.Clear();
        Press(slot);
        EXPECT_TRUE(piece->isDrag);
        EXPECT_EQ(Order(*piece), rest + 5) << "lifted while held";
        EXPECT_FLOAT_EQ(piece->GetObject().LocalScale().x, 1) << "full size while held";
        // Ten equal steps move the piece as a finger would, and the last one, 10/10, ends exactly
        // on the drop point.
        for (int i = 1; i <= 10; ++i) MoveTo(slot + (c.drop - slot) * (float(i) / 10));
        Release();
        EXPECT_FLOAT_EQ(piece->GetObject().LocalScale().x, 0.8f) << "back to its slot size at once";
        Run(0.9f);
        EXPECT_TRUE(piece->isBack) << "the way back takes 1 s";
        EXPECT_EQ(Sounds("game7@Loa1"), 0) << "the reaction waits for the piece to be back";
        // Together with the 0.9 s above this makes 1.05 s, just past the end of the way back.
        Run(0.15f);
        EXPECT_FALSE(piece->isBack);
        EXPECT_NEAR(At(*piece).x, slot.x, 1e-3f);
        EXPECT_EQ(Order(*piece), rest);
        EXPECT_EQ(Sounds("game7@Loa1"), c.wrong ? 1 : 0);
        const std::string now = PuzzleManager::Instance()->Chapter()->CurrentAnimation();
        // Either of the two animations may be chosen. Comparing with the flag checks both ways:
        // one plays after a wrong move, and neither plays otherwise.
        EXPECT_EQ(now == "xepsai1" || now == "xepsai2", c.wrong) << now;
    }
}

TEST_F(BoardTest, APressDuringAFlightStartsNoDragAndATapChangesNothing) {
    // The release of a tap during a flight once ran the drop again: a second
    // flight home, or a second snap that counted the piece twice and stored
    // the picture as solved with a piece still loose.
    struct Case { const char* what; bool snap; float flight; };
    Build({.pictures = 1, .slots = 9});
    // The two flights differ in length, 0.5 s to the place and 1 s back to the slot, so each case
    // carries its own.
    for (const Case& c : {Case{"during the snap", true, 0.5f}, Case{"during the way back", false, 1.0f}}) {
        SCOPED_TRACE(c.what);
        // Both cases look for the same trace lines, so what the first one left must not count for
        // the second.
        trace.clear();
        PuzzleManager::Instance()->PuzzleSeleted(ModeSub::Mode3x2, 0);
        ASSERT_TRUE(UntilBatch());
        PuzzlePieceKid* piece = Piece(2);
        const Vec2 slot = At(*piece);
        // An offset of 0.3 is inside the snap distance, so the first case flies to its place; the
        // second drop misses and flies back.
        Drag(*piece, c.snap ? PlaceOf(ModeSub::Mode3x2, 2) + Vec2{0.3f, 0} : Vec2{-1, -1});
        const double dropped = Now();
        ASSERT_TRUE(piece->isBack);
        for (int tap = 0; tap < 3; ++tap) {
            Run(0.1f);
            // The piece moves on between taps, so each one is aimed at where it is now; a tap at
            // an old position could miss it and prove nothing.
            const Vec2 here = At(*piece);
            Press(here);
            EXPECT_FALSE(piece->isDrag) << "tap " << tap;
            MoveTo(here + Vec2{0.1f, 0});
            Release();
        }
        // the flight ends when the drop's own flight ends
        ASSERT_TRUE(RunUntil([&] { return !piece->isBack; }, 3));
        // A flight started again by the first tap, 0.1 s or more after the drop, would end at
        // least that much later, well outside the tolerance of 0.04.
        EXPECT_NEAR(Now() - dropped, c.flight, 0.04);
        const Vec2 end = At(*piece);
        const Vec2 home = c.snap ? PlaceOf(ModeSub::Mode3x2, 2) : slot;
        EXPECT_NEAR(end.x, home.x, 1e-3f);
        EXPECT_NEAR(end.y, home.y, 1e-3f);
        // Extra time lets a late second landing show itself before the counts are read.
        Run(1.5f);
        EXPECT_EQ(piece->HasDone(), c.snap);
        // Six pieces less the one placed leaves 5. A piece counted twice would leave 4 and bring
        // the picture too early to its finish.
        EXPECT_EQ(Board()->numPieceUnDone, c.snap ? 5 : 6);
        EXPECT_EQ(Traced("placed 1 of 6"), c.snap ? 1 : 0);
        EXPECT_EQ(Traced("placed 2 of 6"), 0);
        EXPECT_FALSE(Board()->hasFinish);
        EXPECT_EQ(engine::Prefs().GetInt("PuzzleDone_Mode3x2_0", 0), 0);
    }
}

TEST_F(BoardTest, APlacedPieceCountsOnceHoweverOftenItReports) {
    Build({.pictures = 1, .slots = 9});
    OpenAndDeal(ModeSub::Mode3x2, 0);
    PuzzlePieceKid* piece = Piece(0);
    Drag(*piece, PlaceOf(ModeSub::Mode3x2, 0));
    Run(1.1f);
    ASSERT_TRUE(piece->HasDone());
    ASSERT_EQ(Board()->numPieceUnDone, 5);
    // The piece reports again through each of the three calls that follow a landing. None may
    // lower the count a second time, or the board would be solved with a piece still loose.
    piece->Completed();
    piece->AnimationCompleted();
    Board()->RefeshList(*piece);
    Run(1.1f);
    EXPECT_EQ(Board()->numPieceUnDone, 5);
    EXPECT_EQ(Traced("placed 1 of 6"), 1);
    EXPECT_EQ(Traced("placed 2 of 6"), 0);
    // placed, it is no longer taken
    Press(At(*piece));
    EXPECT_FALSE(piece->isDrag);
    Release();
}

TEST_F(BoardTest, APlacedPiecePunchesSparklesAndTheCharacterCheers) {
    Build({.pictures = 1, .slots = 9});
    OpenAndDeal(ModeSub::Mode3x3, 0);
    PuzzlePieceKid* piece = Piece(8);
    const int rest = Order(*piece);
    soundLog.Clear();
    Drag(*piece, PlaceOf(ModeSub::Mode3x3, 8));
    // Half a second covers the snap itself: the piece is done and no longer takes touches, while
    // the punch is still going on.
    Run(0.5f);
    EXPECT_TRUE(piece->HasDone());
    EXPECT_FALSE(AreaOn(*piece));
    EXPECT_EQ(world.Find("Sparkle"), nullptr) << "the sparkle waits for the punch";
    ASSERT_TRUE(RunUntil([&] { return world.Find("Sparkle") != nullptr; }, 0.6f));
    EXPECT_NEAR(world.Find("Sparkle")->Position().x, PlaceOf(ModeSub::Mode3x3, 8).x, 1e-3f);
    EXPECT_FLOAT_EQ(piece->GetObject().LocalScale().x, 1) << "the punch ends where it began";
    EXPECT_EQ(Order(*piece), rest);
    EXPECT_EQ(Sounds("talk@Loa2"), 1);
    const std::string cheer = PuzzleManager::Instance()->Chapter()->CurrentAnimation();
    // The cheer is one of several animations, so only the start of its name is checked.
    EXPECT_TRUE(cheer.rfind("xepdung", 0) == 0) << cheer;
    Run(0.85f);
    EXPECT_EQ(world.Find("Sparkle"), nullptr) << "gone 0.8 s later";
}

TEST_F(BoardTest, TheLastPieceStoresThePictureAndStartsTheWinOnce) {
    // Two pictures are needed so that number 1 exists and its key can be told from that of picture
    // 0.
    auto p = Build({.pictures = 2});
    OpenAndDeal(ModeSub::Mode3x2, 1);
    ASSERT_TRUE(Solve());
    // The key is made of the mode and the picture's number, so one picture can be solved in one
    // mode and still open in the other.
    EXPECT_EQ(engine::Prefs().GetInt("PuzzleDone_Mode3x2_1", 0), 1);
    EXPECT_EQ(engine::Prefs().HasKey("PuzzleDone_Mode3x3_1"), false) << "the other mode keeps its own key";
    EXPECT_EQ(Board()->baseImage->SortingOrder(), 30) << "the whole picture on top";
    EXPECT_TRUE(p.replay->GetObject().ActiveSelf());
    EXPECT_TRUE(p.next->GetObject().ActiveSelf());
    EXPECT_EQ(Traced("solved Mode3x2 1"), 1);
    EXPECT_EQ(PuzzleManager::Instance()->Chapter()->CurrentAnimation(), "finish");
    // The checks stand on both sides of each delay: at 0.25 s nothing is shown, at 0.35 s the win
    // is, and at 0.55 s the fireworks have followed it at 0.3 + 0.2 = 0.5 s.
    Run(0.25f);
    EXPECT_FALSE(p.win->ActiveSelf());
    Run(0.1f);
    EXPECT_TRUE(p.win->ActiveSelf()) << "0.3 s after the win";
    EXPECT_FALSE(p.fireworks->ActiveSelf());
    Run(0.2f);
    EXPECT_TRUE(p.fireworks->ActiveSelf()) << "0.2 s after that";
    EXPECT_TRUE(logs.Contains("Finish "));
}

TEST_F(BoardTest, ABoardStoredAsSolvedOpensFinishedWithoutDealing) {
    struct Case { const char* what; int stored; bool solved; };
    auto p = Build({.pictures = 1});
    // Only the value 1 means solved. A 5 must open as a board to be played, so a test for anything
    // but zero would fail here.
    for (const Case& c : {Case{"stored 1", 1, true}, Case{"stored 0", 0, false}, Case{"stored 5", 5, false}}) {
        SCOPED_TRACE(c.what);
        // The value has to be stored before the picture is chosen, since the board reads it as it
        // opens.
        engine::Prefs().SetInt("PuzzleDone_Mode3x3_0", c.stored);
        soundLog.Clear();
        PuzzleManager::Instance()->PuzzleSeleted(ModeSub::Mode3x3, 0);
        Frames(1);
        EXPECT_EQ(Board()->hasFinish, c.solved);
        EXPECT_EQ(p.next->GetObject().ActiveSelf(), c.solved) << "the win at once";
        EXPECT_EQ(Board()->baseImage->SortingOrder(), c.solved ? 30 : 1);
        // The first batch is in its slots 4.9 s after the cover, so 5 s is enough to see whether
        // pieces fly or not.
        Run(PuzzleManager::kCoverSeconds + 5);
        EXPECT_EQ(Board()->Dealt(), !c.solved);
        EXPECT_EQ(Sounds("game1@Loa1") > 0, !c.solved) << "pieces fly only when it is to be played";
        for (PuzzlePieceKid* piece : Pieces())
            if (c.solved) EXPECT_FALSE(piece->GetObject().ActiveSelf());
        EXPECT_EQ(engine::Prefs().GetInt("PuzzleDone_Mode3x3_0", 0), c.stored) << "opening writes nothing";
    }
}

TEST_F(BoardTest, EveryLoosePieceIsMarkedToGoToItsPlace) {
    auto p = Build({.pictures = 1});
    OpenAndDeal(ModeSub::Mode3x3, 0);
    // The marks are read again at each call, because they change as pieces are dropped and placed.
    auto ready = [&] { return toolkit::NextTouch::Ready(world); };
    ASSERT_EQ(ready().size(), 4u);
    for (const auto& r : ready()) {
        // Each mark must lead to the place object of its own piece, and that object must stand
        // where the piece snaps; otherwise the hint would point to a wrong move.
        auto* piece = r.item->GetComponent<PuzzlePieceKid>();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(r.target, piece->place.Get());
        EXPECT_EQ(r.target->Position().XY(), piece->donePosition.XY());
    }
    // a piece on its way home is not offered; placed, it is gone from the marks
    PuzzlePieceKid* first = ready().front().item->GetComponent<PuzzlePieceKid>();
    Drag(*first, first->donePosition.XY());
    // One of the 4 pieces has left the marks, and the number stays at 3 after it lands, as the
    // next batch waits for the other three.
    EXPECT_EQ(ready().size(), 3u);
    Run(1.1f);
    EXPECT_EQ(ready().size(), 3u);
    ASSERT_TRUE(Solve());
    p.next->GetObject().GetComponent<engine::UiImage>()->raycastTarget = true; // the one button a press reaches here
    ASSERT_EQ(ready().size(), 1u) << "only the next button once solved";
    EXPECT_EQ(ready().front().item, &p.next->GetObject());
    p.next->Click();
    Frames(1);
    EXPECT_TRUE(ready().empty()) << "nothing to touch while the next picture comes";
}

TEST_F(BoardTest, ABoardStartsOnceAndKeepsItsSolution) {
    Build({.pictures = 1});
    OpenAndDeal(ModeSub::Mode3x3, 0);
    // a second start, with the pieces in the slots and at the dealing point
    Board()->Init();
    // Places taken from where the pieces are now would become the slots or the dealing point at
    // (20, 20). The solution must still be the one read at the first start.
    Board()->StartPlay();
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(Piece(k)->donePosition.x, PlaceOf(ModeSub::Mode3x3, k).x, 1e-4f) << k;
        EXPECT_NEAR(Piece(k)->donePosition.y, PlaceOf(ModeSub::Mode3x3, k).y, 1e-4f) << k;
    }
    // A second start that counted the pieces again would give 18, and the board could never
    // finish.
    EXPECT_EQ(Board()->totalPiece, 9);
    EXPECT_TRUE(logs.Contains("a second start is ignored"));
    EXPECT_TRUE(Solve());
}

TEST_F(BoardTest, APieceCannotBeTakenBeforeItLandsWhateverItsTemplateSays) {
    Build({.pictures = 1});
    PuzzleManager::Instance()->PuzzleSeleted(ModeSub::Mode3x3, 0);
    Frames(1);
    // a template with its pieces shown and their areas on
    for (PuzzlePieceKid* p : Pieces()) {
        // Showing the pieces and turning their areas on undoes what the board relies on; starting
        // the play has to switch the areas off again by itself.
        p->GetObject().SetActive(true);
        p->GetObject().GetComponent<engine::ContactArea>()->SetEnabled(true);
    }
    ASSERT_TRUE(RunUntil([&] { return Board()->Dealt(); }, 3));
    for (PuzzlePieceKid* p : Pieces()) EXPECT_FALSE(AreaOn(*p)) << p->GetObject().Name();
    ASSERT_TRUE(RunUntil([&] { return Sounds("game1@Loa1") > 0; }, 4)) << "the first piece flies";
    // A flight takes 1 s, so after 0.3 s the first piece is still on its way.
    Run(0.3f);
    // Every piece is pressed where it is, both those in the air and those still at the dealing
    // point.
    for (PuzzlePieceKid* p : Pieces()) {
        Press(At(*p));
        EXPECT_FALSE(p->isDrag) << p->GetObject().Name() << " taken on its way";
        Release();
    }
    EXPECT_TRUE(Solve());
}

TEST_F(BoardTest, NoSecondBatchIsCalledWhileOneIsOnItsWay) {
    Build({.pictures = 1});
    PuzzleManager::Instance()->PuzzleSeleted(ModeSub::Mode3x3, 0);
    // Just past the cover the first batch has been called but nothing flies for another 3 s, so
    // the call below falls into that wait.
    Run(PuzzleManager::kCoverSeconds + 0.05f);
    // asked again while the first batch is called, and while it flies
    Board()->NextStack();
    // This passes the 3 s mark, so the next call comes while pieces are in the air.
    Run(3.2f);
    Board()->NextStack();
    ASSERT_TRUE(UntilBatch());
    // A batch queued by one of the extra calls would take about 5 s to arrive, so it would be seen
    // by now.
    Run(8);
    EXPECT_EQ(Waiting().size(), 4u);
    int shown = 0;
    for (PuzzlePieceKid* p : Pieces()) shown += p->GetObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4) << "the others still wait at the dealing point";
    // One whoosh for each of the 4 slots; a second batch would have added more, even if its pieces
    // had landed on top of the others.
    EXPECT_EQ(Sounds("game1@Loa1"), 4);
}

TEST_F(BoardTest, ABoardWithoutSlotsOrPiecesSaysSoAndStaysCalm) {
    Build({.pictures = 1, .slots = 0});
    PuzzleManager::Instance()->PuzzleSeleted(ModeSub::Mode3x3, 0);
    // The wait is longer than a normal deal, so a batch that came in spite of the missing slots
    // would be noticed.
    Run(PuzzleManager::kCoverSeconds + 5);
    EXPECT_TRUE(logs.Contains("no slots for the loose pieces"));
    EXPECT_TRUE(Waiting().empty());
    // No piece sets off, so no landing can end the deal. It has to end itself, or the board would
    // count as dealing for good.
    EXPECT_FALSE(Board()->Dealing()) << "an empty deal is over at once";
}

} // namespace
} // namespace puzzletest
