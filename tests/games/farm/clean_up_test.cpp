// The two tidying stages: the rubbish bin and its pieces, the rake and the
// rough soil.
#include "games/farm/animator_access.h"
#include "games/farm/sprite_access.h"
#include "platform/render/sprite_renderer.h"
#include "tests/games/farm/farm_fixture.h"
#include "toolkit/next_touch.h"

namespace farmtest {
namespace {

class RubbishBin : public FarmTest {
protected:
    // Tells whether a tap on the bin would land now. The tests wait on this rather than on a fixed
    // time, because the bin slides in first and its area also goes dead between opening and
    // filling up.
    bool BinTappable(FarmParts& p) {
        auto* a = p.bin->GetObject().GetComponent<engine::ContactArea>();
        return a->IsLive();
    }
    // Waits until the piece can be taken, then drops it on the bin's opening. A failed ASSERT
    // leaves only this helper, so the calling test carries on and its later checks may fail as
    // well.
    void PutIn(FarmParts& p, DirtyItem* piece) {
        ASSERT_TRUE(WaitReady(DragOf(*piece)));
        Drag(DragOf(*piece), p.bin->boxPutin->GetObject().Position().XY());
    }
};

TEST_F(RubbishBin, OpensOnATapFillsUpAndClosesOnceEverythingIsIn) {
    FarmParts p = Build(1);
    ASSERT_TRUE(RunUntil([&] { return BinTappable(p); }, 10));
    EXPECT_TRUE(p.bin->handEffect->ActiveSelf());
    EXPECT_EQ(p.bin->GetObject().Position(), p.bin->moveTo);

    Tap(*p.bin);
    EXPECT_EQ(p.bin->stateActive(), State::Open);
    EXPECT_TRUE(AnimatorAccess::GetBool(p.bin->animator.Get(), "Open"));
    EXPECT_FALSE(BinTappable(p));
    EXPECT_TRUE(p.bin->boxPutin->Enabled());
    EXPECT_TRUE(p.bin->handActived->ActiveSelf());

    // the fill levels come with the 2nd, 3rd and 4th piece
    const std::vector<std::array<bool, 3>> levels = {
        {false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}, {true, true, true}, {true, true, true}};
    // Row i of levels is the state after piece i + 1: after the second piece (i = 1) just the
    // first level shows. The table needs one row for each piece in the scene.
    for (size_t i = 0; i < p.rubbish.size(); ++i) {
        PutIn(p, p.rubbish[i]);
        EXPECT_FALSE(p.rubbish[i]->GetObject().ActiveSelf());
        EXPECT_EQ(p.bin->countDone, int(i + 1));
        for (int l = 0; l < 3; ++l) EXPECT_EQ(p.bin->racInList[l]->ActiveSelf(), levels[i][l]) << "piece " << i + 1 << " level " << l;
        if (i + 1 < p.rubbish.size()) {
            Tap(*p.bin); // closing before everything is in does nothing
            EXPECT_EQ(p.bin->stateActive(), State::Open);
        }
    }
    const double last = Now();
    // The bin counts itself full one second after the last piece, not at once; the 0.05 leaves
    // room for the frame steps.
    ASSERT_TRUE(RunUntil([&] { return p.bin->hasPickUpAll; }, 3));
    EXPECT_NEAR(Now() - last, 1, 0.05);
    EXPECT_TRUE(p.bin->handEffect->ActiveSelf());
    EXPECT_FALSE(p.bin->boxPutin->Enabled());
    // The bin's area may come alive a little later than hasPickUpAll, so the closing tap needs its
    // own wait.
    ASSERT_TRUE(RunUntil([&] { return BinTappable(p); }, 1));

    Tap(*p.bin);
    EXPECT_EQ(p.bin->stateActive(), State::Close);
    const double closed = Now();
    ASSERT_TRUE(RunUntil([&] { return p.farm->StageClosed(1); }, 1));
    EXPECT_NEAR(Now() - closed, 0.1, 0.05);
    // A further tap must not open the bin again once it is closed.
    Tap(*p.bin);
    EXPECT_EQ(p.bin->stateActive(), State::Close);
}

TEST_F(RubbishBin, APieceLetGoAwayComesBackWithTheMissTone) {
    FarmParts p = Build(1);
    ASSERT_TRUE(RunUntil([&] { return BinTappable(p); }, 10));
    DirtyItem* piece = p.rubbish[0];
    const Vec3 home = piece->GetObject().Position();
    Tap(*p.bin);
    // Cleared after the tap on the bin, so the counts below hold only the sounds of the pieces.
    sounds.clear();
    ASSERT_TRUE(WaitReady(DragOf(*piece)));
    Drag(DragOf(*piece), {0, 3.5f});
    ASSERT_TRUE(WaitReady(DragOf(*piece)));
    EXPECT_EQ(piece->GetObject().Position(), home);
    EXPECT_TRUE(piece->GetObject().ActiveSelf());
    EXPECT_EQ(p.bin->countDone, 0);
    EXPECT_EQ(Count("game0@Loa1"), 1) << "the pick sound on the press only";
    EXPECT_EQ(Count("game16@Loa1"), 1) << "the miss tone on the release";
    PutIn(p, p.rubbish[1]);
    EXPECT_EQ(Count("game16@Loa1"), 1) << "a piece that goes in is no miss";
    // One from the first piece and two from the second: its press, and once more as it goes in.
    EXPECT_EQ(Count("game0@Loa1"), 3);
}

// Before the bin is open a piece cannot be taken: pressed, it gives a
// little shake and the hint goes to the bin at once, without the wait.
TEST_F(RubbishBin, APiecePressedBeforeTheBinIsOpenShakesAndTheHintShowsTheBin) {
    FarmParts p = Build(1);
    ASSERT_TRUE(RunUntil([&] { return BinTappable(p); }, 10));
    DirtyItem* piece = p.rubbish[0];
    // The finger stays down without moving while the shake is checked, since a tap would already
    // have let go. Release below ends the press before the hint is awaited.
    Input().InjectPointerDownAt(piece->GetObject().Position().XY());
    Frames(6);
    EXPECT_FALSE(DragOf(*piece).isDrag);
    EXPECT_NE(piece->GetObject().LocalRotation(), 0) << "it shakes";
    Release();
    // The short limit is the point of this check: a hint that waited its usual time would come too
    // late.
    ASSERT_TRUE(RunUntil([&] { return toolkit::NextTouch::Hinted(world).has_value(); }, 0.3f)) << "the hint comes at once";
    EXPECT_EQ(toolkit::NextTouch::Hinted(world)->item, &p.bin->GetObject());
    Run(0.5f);
    EXPECT_EQ(piece->GetObject().LocalRotation(), 0) << "and settles";
    Tap(*p.bin);
    ASSERT_TRUE(WaitReady(DragOf(*piece))) << "once the bin is open it can be taken";
}

// The bin's hints show one at a time while pieces are still to go in, and
// none once the last is in (the bin is to be tapped shut) or the bin is shut.
TEST_F(RubbishBin, OneHintAtATimeAndNoneOnceEverythingIsIn) {
    FarmParts p = Build(1);
    ASSERT_TRUE(RunUntil([&] { return BinTappable(p); }, 10));
    Tap(*p.bin);
    // world.Find reaches active objects only.
    auto hintsShown = [&] {
        int n = 0;
        // A number without a hint object finds nothing and adds 0, so the range may be wider than
        // the scene's own set of hints.
        for (int i = 0; i < 7; ++i) n += world.Find("Farm/Bin/Hint" + std::to_string(i)) != nullptr;
        return n;
    };
    EXPECT_EQ(hintsShown(), 1);
    for (DirtyItem* piece : p.rubbish) {
        PutIn(p, piece);
        EXPECT_EQ(hintsShown(), piece == p.rubbish.back() ? 0 : 1) << "after " << piece->GetObject().Name();
    }
    ASSERT_TRUE(RunUntil([&] { return BinTappable(p); }, 2));
    EXPECT_EQ(hintsShown(), 0);
    Tap(*p.bin);
    EXPECT_EQ(hintsShown(), 0) << "the shut bin takes nothing more";
    EXPECT_FALSE(p.bin->handEffectPutin->ActiveSelf());
}

TEST_F(RubbishBin, ABinWithMorePiecesThanHintsAndMoreThanSixFinishesOnce) {
    FarmParts p = Build(1);
    // two more pieces, and only two hint hands
    for (int i = 0; i < 2; ++i) {
        Object* extra = world.CreateObject("Extra" + std::to_string(i), p.farm->racGroup.Get());
        extra->SetLocalPosition(i == 0 ? Vec3{-3.5f, -1.5f, 0} : Vec3{4.5f, 2.8f, 0});
        extra->AddComponent<engine::SpriteRenderer>();
        extra->AddComponent<engine::BoxArea>()->SetEnabled(false);
        extra->AddComponent<ItemDrag>();
        // Each extra piece goes into two lists: the test's, which it drags from, and the bin's
        // racList. It is added before the first frame runs, so the bin starts with all eight.
        p.rubbish.push_back(extra->AddComponent<DirtyItem>());
        p.bin->racList.push_back(extra);
    }
    p.bin->hands.resize(2);
    ASSERT_TRUE(RunUntil([&] { return BinTappable(p); }, 10));
    Tap(*p.bin);
    for (size_t i = 0; i < p.rubbish.size(); ++i) {
        PutIn(p, p.rubbish[i]);
        // Longer than the one second the bin waits before it counts as full. A bin that stopped at
        // a fixed six pieces would therefore be caught after piece 6, with two still to go.
        Run(1.1f);
        EXPECT_EQ(p.bin->hasPickUpAll, i + 1 == p.rubbish.size()) << "after piece " << i + 1;
    }
    EXPECT_EQ(p.bin->countDone, 8);
    Tap(*p.bin);
    ASSERT_TRUE(RunUntil([&] { return p.farm->StageClosed(1); }, 1));
}

TEST_F(RubbishBin, HidenSlidesTheBinAwayAfterTheStage) {
    FarmParts p = Build(1);
    ASSERT_TRUE(PlayStage(p, 1));
    ASSERT_TRUE(RunUntil([&] { return !p.bin->GetObject().ActiveSelf(); }, 5));
    EXPECT_EQ(p.bin->GetObject().Position(), p.bin->moveFrom);
    // The sound must not come while the bin is still sliding away, only within the two seconds
    // after it is hidden.
    EXPECT_EQ(Count("game15@Loa1"), 0);
    ASSERT_TRUE(RunUntil([&] { return Count("game15@Loa1") == 1; }, 2));
}

class Raking : public FarmTest {};

TEST_F(Raking, ARakeOnTheSoilRakesItInARowAndReportsOnce) {
    FarmParts p = Build(1, 4);
    ItemDrag& rake = DragOf(*p.rake);
    ASSERT_TRUE(WaitReady(rake));
    EXPECT_EQ(rake.GetObject().Position(), p.rake->moveTo);
    // Hold leaves the finger down, so the hand effect can be checked while the rake is over the
    // soil; the raking starts on the release.
    Hold(rake, p.soil->GetObject().Position().XY());
    EXPECT_TRUE(p.rake->handEffect->ActiveSelf());
    Release();
    const double raked = Now();
    EXPECT_FALSE(p.rake->GetObject().ActiveSelf());
    EXPECT_FALSE(p.soil->colliderActived->Enabled());
    // the raking animations one after another, 1.2 s apart, after 0.5 s
    std::vector<engine::Handle<Object>> rows(p.soil->animatorList.begin(), p.soil->animatorList.end());
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(RunUntil([&] { return rows[i] && rows[i]->ActiveSelf(); }, 2));
        // Counted from the release, row 0 shows at 0.5 s, row 1 at 1.7 s and row 2 at 2.9 s.
        EXPECT_NEAR(Now() - raked, 0.5 + 1.2 * i, 0.05);
    }
    ASSERT_TRUE(RunUntil([&] { return p.farm->StageClosed(4); }, 3));
    // 0.5 + 3.6 + 1 gives 5.1 s from the release to the close of the stage. The raked soil fades
    // in over 5 s, so by now its alpha is full, within the tolerance of the next check.
    EXPECT_NEAR(Now() - raked, 0.5 + 1.2 * 3 + 1, 0.05);
    EXPECT_NEAR(SpriteAccess::Alpha(p.soil->activedRender.Get()), (Now() - raked) / 5, 0.05);
    Run(4);
    // The rows are kept as handles because the objects are destroyed while the test still holds
    // them; a handle then reads as false where a plain pointer would dangle.
    for (auto& r : rows) EXPECT_FALSE(r) << "each raking animation goes 4 s after it shows";
    // Starts the soil by hand once more after it has finished. Six seconds outlast a full 5.1 s
    // raking, so a second report would have opened stage 5 twice by the check below.
    p.soil->Actived();
    Run(6);
    EXPECT_EQ(p.farm->StageOpenCount(5), 1);
}

TEST_F(Raking, ARakeLetGoBesideTheSoilComesBackOnScreen) {
    FarmParts p = Build(1, 4);
    ItemDrag& rake = DragOf(*p.rake);
    ASSERT_TRUE(WaitReady(rake));
    // A point away from the soil: the rake has to return to moveTo, where it can be picked up
    // again, and the soil must stay untouched.
    Drag(rake, {0, 3});
    ASSERT_TRUE(WaitReady(rake));
    EXPECT_EQ(rake.GetObject().Position(), p.rake->moveTo);
    EXPECT_FALSE(p.rake->handEffect->ActiveSelf());
    EXPECT_FALSE(p.soil->started);
}

} // namespace
} // namespace farmtest
