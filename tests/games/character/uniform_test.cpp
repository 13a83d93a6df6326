// The uniform mode: batches of pieces, each piece's own spot, the boy's
// slot colours for worn, covered and silhouetted pieces, and the finish.
#include "games/character/boy_room_manager.h"
#include "games/character/chapter_uniform.h"
#include "games/character/item_uniform.h"
#include "platform/anim/skeleton.h"
#include "tests/games/character/character_fixture.h"

namespace charactertest {
namespace {

// Slot colours are compared with == below, so these must equal the boy's values exactly. kHidden
// stays white and drops only the alpha, while kShadow is half-transparent black, so a silhouette
// differs from both other states.
const Color kShow = Color::White(), kHidden{1, 1, 1, 0}, kShadow{0, 0, 0, 0.5f};

// Holds raw pointers into the scene that Build fills in. The index links the lists: pieces[i],
// spots[i] and itemId i belong together, and the helpers below rely on that.
class Uniform : public CharacterTest {
protected:
    BoyRoomManager* room = nullptr;
    ChapterUniform* boy = nullptr;
    Object* mode = nullptr;
    Object* next = nullptr;
    std::vector<ItemUniform*> pieces;
    std::vector<BoxUniform*> spots;
    std::vector<Object*> places;

    // GoogleTest makes a new fixture for each test, so the manager singleton is reset before Build
    // adds one. A test that builds twice has to repeat this reset itself.
    Uniform() { MonoSingleton<BoyRoomManager>::ResetForRun(); }

    // count pieces with spots in a row at y = 2, a bar of `bar` places at
    // y = -3, and a boy whose slot setting i is "slot<i>"; piece i shows
    // slot 2i+1 and covers slot 2i (the boy's own clothes under it).
    void Build(int count, int bar) {
        next = Make("Next", {}, nullptr, false);
        mode = Make("Uniform");
        Object* boyObj = Make("Boy", {0, 3}, mode);
        boy = boyObj->AddComponent<ChapterUniform>();
        std::vector<std::string> slots;
        // Two slots for a piece: with count 2 these are slot0 to slot3, where piece 1 covers slot2
        // and shows slot3.
        for (int s = 0; s < 2 * count; ++s) slots.push_back("slot" + std::to_string(s));
        boy->skeleton = SkeletonOn(boyObj, {{"idle", 2}, {"add_item", 1}}, slots);
        boy->showColor = kShow, boy->hidenColor = kHidden, boy->shadowColor = kShadow;
        // Pushed in slot order, so entry s of colorInitialize is slot s. SlotColor and the numbers
        // in slotItems index by that order.
        for (int i = 0; i < count; ++i) {
            boy->colorInitialize.push_back({"slot" + std::to_string(2 * i), kShow});
            boy->colorInitialize.push_back({"slot" + std::to_string(2 * i + 1), kHidden});
            boy->slotItems.push_back({{2 * i + 1}, {2 * i}});
            boy->effectActive.push_back(Make("Puff" + std::to_string(i), {}, boyObj, false));
        }
        room = mode->AddComponent<BoyRoomManager>();
        room->chapterUniform = boy;
        room->nextMode = next;
        room->loading = Picture(Make("Cover"), "⬜", 0, 100);
        // Three places stand at x = -4, -1.5 and 1. A bar of 0 leaves itemPosition empty, which
        // the broken-data test needs.
        for (int k = 0; k < bar; ++k) {
            places.push_back(Make("Place" + std::to_string(k), {-4.0f + 2.5f * k, -3}, mode));
            room->itemPosition.push_back(places.back());
        }
        for (int i = 0; i < count; ++i) {
            Object* s = Make("Spot" + std::to_string(i), {-6.0f + 2 * i, 1}, mode);
            auto* spot = s->AddComponent<BoxUniform>();
            spot->itemId = i;
            spot->collider2d = Area(s, {1, 1}, false, false);
            spots.push_back(spot);
            room->boxUniforms.push_back(spot);
        }
        for (int i = 0; i < count; ++i) {
            ItemDrag* d = Draggable("Piece" + std::to_string(i), {0, -6}, false, mode);
            d->GetObject().SetActive(false);
            auto* piece = d->GetObject().AddComponent<ItemUniform>();
            piece->itemId = i;
            piece->itemDrag = d;
            pieces.push_back(piece);
            room->itemUniformBase.push_back(piece);
        }
    }
    ItemDrag& DragOf(ItemUniform& p) { return *p.itemDrag; }
    Vec2 SpotOf(int i) { return spots[size_t(i)]->GetObject().Position().XY(); }
    Color SlotColor(int s) { return boy->colorInitialize[size_t(s)].color; }
    // A worn piece is left out through isActive, not just through being hidden. Ids come in build
    // order, so the expected lists can be compared as they are.
    std::vector<int> Offered() {
        std::vector<int> ids;
        for (ItemUniform* p : pieces)
            if (p->GetObject().ActiveSelf() && !p->isActive) ids.push_back(p->itemId);
        return ids;
    }
    // Waits up to 5 s for the piece to accept a touch before dragging it. A failed ASSERT returns
    // from this helper alone, and the calling test runs on.
    void PutOn(int i) {
        ASSERT_TRUE(RunUntil([&] { return DragOf(*pieces[size_t(i)]).ReadyForTouch(); }, 5)) << "piece " << i;
        Drag(*pieces[size_t(i)], SpotOf(i));
        ASSERT_TRUE(pieces[size_t(i)]->isActive) << "piece " << i;
    }
};

TEST_F(Uniform, SevenPiecesComeThreeThreeAndOneEachBatchThreeSecondsAfterTheLast) {
    Build(7, 3);
    Frames(1);
    // 0.95 s and then 0.1 s more bracket the first batch, which is due about 1 s after the start.
    Run(0.95f);
    EXPECT_TRUE(Offered().empty());
    Run(0.1f);
    EXPECT_EQ(Offered(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pieces[1]->GetObject().Position(), places[1]->Position()) << "piece k at place k";
    for (int i = 0; i < 3; ++i) PutOn(i);
    // Taken right after the third piece is on, so the 3 s wait is measured from the emptied bar
    // and not from the start of the batch.
    const double emptied = Now();
    ASSERT_TRUE(RunUntil([&] { return !Offered().empty(); }, 5));
    EXPECT_NEAR(Now() - emptied, 3, 0.05);
    EXPECT_EQ(Offered(), (std::vector<int>{3, 4, 5}));
    for (int i = 3; i < 6; ++i) PutOn(i);
    ASSERT_TRUE(RunUntil([&] { return !Offered().empty(); }, 5));
    EXPECT_EQ(Offered(), (std::vector<int>{6}));
    // The places are filled from the first one again: piece 6 opens the third batch, so it gets
    // place 0.
    EXPECT_EQ(pieces[6]->GetObject().Position(), places[0]->Position());
    EXPECT_FALSE(room->Finishing());
    PutOn(6);
    const double last = Now();
    ASSERT_TRUE(RunUntil([&] { return !mode->ActiveSelf(); }, 8));
    EXPECT_NEAR(Now() - last, 3 + 1 + 1, 0.1) << "the check 3 s after the last batch, 1 s, then the fade";
    EXPECT_TRUE(next->ActiveSelf());
}

TEST_F(Uniform, OnlyTheCarriedPiecesOwnSpotIsOpenAndAnotherSpotRefusesIt) {
    Build(2, 2);
    Run(1.1f);
    EXPECT_FALSE(spots[0]->collider2d->Enabled());
    // Hold keeps the finger down over the wrong spot, so the open spots can be read while the
    // piece is still carried.
    Hold(*pieces[0], SpotOf(1));
    EXPECT_TRUE(spots[0]->collider2d->Enabled());
    EXPECT_FALSE(spots[1]->collider2d->Enabled());
    EXPECT_EQ(SlotColor(3), kHidden) << "no silhouette of the other piece";
    Release();
    EXPECT_FALSE(pieces[0]->isActive);
    Run(0.6f);
    EXPECT_EQ(pieces[0]->GetObject().Position(), places[0]->Position());
    EXPECT_FALSE(spots[0]->collider2d->Enabled()) << "closed again once it is back";
}

TEST_F(Uniform, ASilhouetteShowsOverTheSpotAndLeavingItPutsTheBoyBack) {
    Build(2, 2);
    // Piece 1 also covers piece 0's own slot (a jacket over a badge).
    boy->slotItems[1].hideSlotId.push_back(1);
    // Piece 1 now shows slot 3 and covers slots 2 and 1, and slot 1 is also what piece 0 shows.
    Run(1.1f);
    Hold(*pieces[1], SpotOf(1));
    EXPECT_EQ(SlotColor(3), kShadow) << "its own slot as a silhouette";
    EXPECT_EQ(SlotColor(2), kHidden) << "what it covers is hidden";
    EXPECT_EQ(boy->skeleton->SlotColor("slot3"), kShadow) << "on the skeleton too";
    Hold(*pieces[1], {6, -1});
    EXPECT_EQ(SlotColor(3), kHidden);
    EXPECT_EQ(SlotColor(2), kShow) << "the boy's own clothes show again";
    EXPECT_EQ(SlotColor(1), kHidden) << "a piece not worn is not uncovered by another piece leaving";
    Release();
    Run(0.6f);
    PutOn(0);
    // Long enough for the put-on sequence to reach the worn piece, which the timing test below
    // finds by 0.65 s.
    Run(0.7f);
    EXPECT_EQ(SlotColor(1), kShow);
    EXPECT_EQ(SlotColor(0), kHidden);
    Hold(*pieces[1], SpotOf(1));
    EXPECT_EQ(SlotColor(1), kHidden) << "its silhouette covers the worn badge";
    Hold(*pieces[1], {6, -1});
    EXPECT_EQ(SlotColor(1), kShow) << "and leaving gives the worn badge back";
    EXPECT_EQ(SlotColor(0), kHidden) << "still covered by the worn piece";
    Release();
}

TEST_F(Uniform, PuttingOnShowsTheEffectThenThePieceThenTheBoysReaction) {
    Build(1, 1);
    Run(1.1f);
    Hold(*pieces[0], SpotOf(0));
    Release();
    // The moments below count from this release. Running m.at minus the time already passed keeps
    // frame rounding from adding up: the second row runs about 0.1 s, from 0.05 to 0.15.
    const double put = Now();
    ASSERT_TRUE(spots[0]->IsActived());
    EXPECT_FALSE(spots[0]->collider2d->Enabled());
    EXPECT_FALSE(pieces[0]->GetObject().ActiveSelf());
    struct Moment { double at; bool puff; bool worn; const char* animation; };
    for (Moment m : {Moment{0.05, false, false, ""}, Moment{0.15, true, false, ""}, Moment{0.65, false, true, ""},
                     Moment{0.85, false, true, "add_item"}, Moment{2.05, false, true, "idle"}}) {
        Run(float(m.at - (Now() - put)));
        SCOPED_TRACE(m.at);
        EXPECT_EQ(boy->effectActive[0]->ActiveSelf(), m.puff);
        EXPECT_EQ(boy->Wears(0), m.worn);
        EXPECT_EQ(SlotColor(1), m.worn ? kShow : kShadow);
        EXPECT_EQ(boy->skeleton->CurrentAnimation(), m.animation);
    }
}

// A quick child: a piece that missed is still flying home when the next
// one is picked up; its arrival must not close the next piece's spot.
TEST_F(Uniform, APieceComingHomeDoesNotCloseTheSpotOfThePieceNowCarried) {
    Build(2, 2);
    Run(1.1f);
    // The short 0.1 leaves piece 0 in flight when piece 1 is picked up; the 0.6 s run then lets it
    // land while piece 1 is held.
    Drag(*pieces[0], {6, -1}, 0.1f);
    Hold(*pieces[1], SpotOf(1), 0.1f);
    Run(0.6f);
    EXPECT_FALSE(DragOf(*pieces[0]).isBack) << "the first piece is home";
    EXPECT_TRUE(spots[1]->collider2d->Enabled());
    Release();
    EXPECT_TRUE(pieces[1]->isActive) << "the drop on its own spot counts";
}

TEST_F(Uniform, BrokenSceneDataIsReportedAndTheRestStillPlays) {
    Build(2, 0);
    Frames(2);
    EXPECT_TRUE(logs.Contains("the bar has no places"));
    ClearScene();
    // Build appends, so the old pointers have to go first, or pieces[0] would still name an object
    // of the cleared scene.
    pieces.clear(), spots.clear(), places.clear();
    MonoSingleton<BoyRoomManager>::ResetForRun();
    Build(2, 2);
    room->boxUniforms.pop_back();       // piece 1 has no spot
    boy->slotItems[0].showSlotId = {9}; // a slot setting that does not exist
    Run(1.1f);
    EXPECT_TRUE(logs.Contains("piece Piece1 has no spot"));
    EXPECT_TRUE(logs.Contains("names slot setting 9"));
    Drag(*pieces[1], {0, 0});
    EXPECT_FALSE(pieces[1]->isActive);
    PutOn(0);
    // Piece 1 is never put on, yet the mode ends: with its spot gone from the list, filling spot 0
    // is enough.
    ASSERT_TRUE(RunUntil([&] { return !mode->ActiveSelf(); }, 8)) << "every spot there is is filled";
}

} // namespace
} // namespace charactertest
