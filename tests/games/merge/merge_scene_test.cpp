// The merge scene played as a child plays it: the pick, the turns of the
// machine, the three ways a drop ends, the stars, the finish and the way
// back to the selection screen.
#include <set>

#include "tests/games/merge/merge_fixture.h"
#include "toolkit/next_touch.h"

namespace mergetest {
namespace {

TEST_F(MergeScene, LoadsWithTheCharactersToPick) {
    EXPECT_EQ(game.Problems(), "");
    // The characters come in with an entrance first, and they are looked for as touchable only
    // after it.
    testsupport::StepFor(game.world, 1.5f);
    const auto ready = toolkit::NextTouch::Ready(game.world);
    ASSERT_EQ(ready.size(), 3u) << "each character on the selection screen is marked";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ready[size_t(i)].item, &Select(i).GetObject());
    EXPECT_EQ(game.sounds.Count("merge_music_select@Music"), 1);
    EXPECT_FALSE(game.Find("Canvas/Machine")->ActiveSelf()) << "the machine waits for a pick";
}

TEST_F(MergeScene, APressOnACharacterStartsItsBuildAndASecondPickWaits) {
    testsupport::StepFor(game.world, 1.5f);
    // The press is aimed 1.5 above the object's own position. Press and release get a frame each,
    // so that they are handled as two separate events.
    Input().InjectPointerDownAt(Select(1).GetObject().Position().XY() + engine::Vec2{0, 1.5f});
    testsupport::StepFrames(game.world, 1);
    Input().InjectPointerUpAt(Select(1).GetObject().Position().XY() + engine::Vec2{0, 1.5f});
    testsupport::StepFrames(game.world, 1);
    EXPECT_TRUE(Manager().lockSelect);
    // The handler is called directly, past the input, so it is the lock itself that has to turn
    // the second pick away.
    Manager().MergeSelecetClick(Select(2)); // a second character while the first is being chosen
    EXPECT_EQ(Manager().curMerge, 1);

    // The two waits bracket the change of screens: the selection is still there after 2.4 s and
    // gone 0.15 s later.
    testsupport::StepFor(game.world, 2.4f);
    EXPECT_TRUE(game.Find("Select")->ActiveSelf());
    testsupport::StepFor(game.world, 0.15f);
    EXPECT_FALSE(game.Find("Select")->ActiveSelf());
    // The lock opens again with the change of screens; from here on the builder exists and carries
    // the picked character's name.
    EXPECT_FALSE(Manager().lockSelect);
    ASSERT_NE(Character(), nullptr);
    EXPECT_EQ(Character()->GetObject().Name(), "Princess");
    EXPECT_EQ(game.sounds.Count("merge_music_build@Music"), 1);
}

TEST_F(MergeScene, EachTurnDealsOneRealPartAndDecoysToTheOtherReels) {
    PickAndSpin(0);
    int real = 0;
    // A set drops repeats, so its size equals the number of decoy reels only if no two of them
    // show the same glyph.
    std::set<std::string> decoys;
    for (auto& s : Manager().mechineSlots) {
        MergeItem& item = *s->mergeItem.Get();
        // The index and the type name must agree: a real part has an index of 0 or more and a type
        // that names a box, a decoy a negative index and the type Null.
        if (item.GetIndex() >= 0) {
            ++real;
            EXPECT_NE(item.TypeName(), "Null");
        } else {
            EXPECT_EQ(item.TypeName(), "Null");
            decoys.insert(item.GetSprite().glyph);
        }
    }
    EXPECT_EQ(real, 1);
    EXPECT_EQ(decoys.size(), Manager().mechineSlots.size() - 1) << "decoys differ from reel to reel";
    for (auto& s : Manager().mechineSlots) {
        EXPECT_FALSE(s->gos->IsPlaying()) << "the whirr stops with its reel";
        EXPECT_GT(s->gos->pitch, 1.5f) << "after rising all through the spin";
    }
    // Character 0 has 5 parts, and dealing one leaves 4 in the copy. The scene's list has to keep
    // all 5, or a second build of the same character would run short.
    EXPECT_EQ(Manager().dataActived.mergePieces.size(), 4u) << "the dealt part left the working copy";
    EXPECT_EQ(Manager().mergeDatas[0].mergePieces.size(), 5u) << "the scene's own data is untouched";
    // The decoys can be dragged too, but only the real part is marked as the next touch, with its
    // own box as the target.
    ASSERT_EQ(toolkit::NextTouch::Ready(game.world).size(), 1u);
    EXPECT_EQ(toolkit::NextTouch::Ready(game.world)[0].item, &Winner().GetObject());
    EXPECT_EQ(toolkit::NextTouch::Ready(game.world)[0].target, &Box(Winner().TypeName()).GetObject());
}

enum class Picture { Part, Decoy };
enum class Place { OwnBox, OtherBox, Nothing };
// One drop and how it must end: the sound that plays, and whether the part is attached.
struct DropCase {
    const char* name;
    Picture picture;
    Place place;
    const char* sound;
    bool placed;
};

// Gives the scene fixture a parameter, so each drop runs in a freshly loaded scene.
class Drops : public MergeScene, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, EndAsThePartAndThePlaceSay) {
    const DropCase& c = GetParam();
    PickAndSpin(0);
    MergeItem& part = Winner();
    MergeItem& item = c.picture == Picture::Part ? part : Decoy();
    const std::string type = part.TypeName();
    // Both boxes are worked out from the real part, even when a decoy is dragged. A decoy on the
    // part's box therefore tests the picture alone, with the place being right.
    const engine::Vec3 to = c.place == Place::OwnBox     ? Box(type).GetObject().Position()
                            : c.place == Place::OtherBox ? OtherBox(type).GetObject().Position()
                                                         : Nowhere();
    DragTo(item, to);
    EXPECT_EQ(Sounds("merge_take"), 1);
    EXPECT_EQ(Sounds(c.sound), 1);
    // The box's index_ picks the piece on the character, so a wrong drop is checked against the
    // very piece that a right one would attach.
    PieceType& piece = Character()->pieceTypes[size_t(Box(type).index_)];
    EXPECT_EQ(piece.actived, c.placed);
    EXPECT_EQ(MergeItem::lockClick, c.placed);
    // One second is enough for the copy to fly home after a failed drop, so the reel can be
    // checked at rest.
    testsupport::StepFor(game.world, 1.0f);
    EXPECT_EQ(Copy(), nullptr) << "the copy is gone";
    if (c.placed) {
        EXPECT_TRUE(piece.skeletonAnimation->GetObject().ActiveSelf());
        // A filled box stops taking contacts, so no later part can be dropped on it.
        EXPECT_FALSE(Box(type).GetObject().GetComponent<engine::ContactArea>()->Enabled());
        EXPECT_FALSE(item.ReadyForTouch()) << "the reels stay locked until the next turn";
        EXPECT_FLOAT_EQ(Decoy().Image_->color.r, 0.5f) << "and look it";
    } else {
        EXPECT_TRUE(item.isShow) << "the picture is back on its reel";
        EXPECT_TRUE(item.ReadyForTouch()) << "and can be taken again";
        // After a failed drop the marks still lead with the real part, whichever picture was
        // dragged.
        EXPECT_EQ(toolkit::NextTouch::Ready(game.world)[0].item, &part.GetObject());
    }
}

// All six pairs of picture and place are covered, and only the part on its own box is placed.
// Missing every box gives merge_back for either picture, while merge_wrong needs a box underneath.
INSTANTIATE_TEST_SUITE_P(
    MergeScene, Drops,
    ::testing::Values(DropCase{"PartOnItsBox", Picture::Part, Place::OwnBox, "merge_placed", true},
                      DropCase{"PartOnAnotherBox", Picture::Part, Place::OtherBox, "merge_wrong", false},
                      DropCase{"DecoyOnThePartsBox", Picture::Decoy, Place::OwnBox, "merge_wrong", false},
                      DropCase{"DecoyOnAnotherBox", Picture::Decoy, Place::OtherBox, "merge_wrong", false},
                      DropCase{"PartOnNothing", Picture::Part, Place::Nothing, "merge_back", false},
                      DropCase{"DecoyOnNothing", Picture::Decoy, Place::Nothing, "merge_back", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeScene, AReleaseDuringTheFlightHomeChangesNothing) {
    PickAndSpin(0);
    MergeItem& item = Decoy();
    DragTo(item, Nowhere());
    // The drop has missed, so the copy must still be there, on its way back, when the next tap
    // comes.
    ASSERT_NE(Copy(), nullptr);
    // another tap while the copy flies back
    testsupport::StepFrames(game.world, 5);
    Input().InjectPointerDown(ScreenAt({2, 3, 0}));
    testsupport::StepFrames(game.world, 1);
    Input().InjectPointerUp(ScreenAt({2, 3, 0}));
    testsupport::StepFor(game.world, 1.0f);
    // A release handled a second time would play the sound again and start another flight.
    EXPECT_EQ(Sounds("merge_back"), 1);
    EXPECT_EQ(Sounds("merge_wrong"), 0);
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_TRUE(item.isShow);
}

TEST_F(MergeScene, ASecondFingerDoesNotDropThePart) {
    PickAndSpin(0);
    MergeItem& part = Winner();
    const engine::Vec3 box = Box(part.TypeName()).GetObject().Position();
    // The last argument leaves the pointer down, so the part is held over its box and not dropped
    // yet.
    DragTo(part, box, false);
    // a second finger lands and lifts elsewhere while the first still holds the part
    Input().InjectPointerDown(ScreenAt({6, 3, 0}));
    testsupport::StepFrames(game.world, 2);
    ASSERT_NE(Copy(), nullptr);
    EXPECT_TRUE(Copy()->GetComponent<MergeDrag>()->isDrag);
    // A copy that followed the newest touch would have gone to x = 6.
    EXPECT_NEAR(Copy()->Position().x, box.x, 0.05f) << "the copy stays with the first finger";
    Input().InjectPointerUp(ScreenAt(box));
    testsupport::StepFrames(game.world, 2);
    EXPECT_EQ(Sounds("merge_placed"), 1);
}

TEST_F(MergeScene, AQuickTapSendsTheCopyHome) {
    PickAndSpin(0);
    MergeItem& item = Decoy();
    const engine::Vec2 at = ScreenOf(item.GetObject());
    Input().InjectPointerDown(at);
    // The copy is made by the press, and its release comes before a single frame has run. A drag
    // that looked for the release only on later frames would never end.
    Input().InjectPointerUp(at); // press and release within one frame
    testsupport::StepFrames(game.world, 2);
    EXPECT_EQ(Sounds("merge_back"), 1);
    testsupport::StepFor(game.world, 0.7f);
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_TRUE(item.isShow);
}

// With N parts N stars light: one after each of the first N - 1 parts and
// one in the finish; then the selection comes back with the builder dancing.
TEST_F(MergeScene, APartPerTurnLightsTheStarsAndTheFinishReturnsToTheSelection) {
    PickAndSpin(2);
    const int parts = int(Character()->pieceTypes.size());
    ASSERT_EQ(parts, 5);
    // Each round places the part just dealt. All but the last then wait for the star and for the
    // next spin.
    for (int n = 1; n <= parts; ++n) {
        MergeItem& part = Winner();
        DragTo(part, Box(part.TypeName()).GetObject().Position());
        ASSERT_EQ(Sounds("merge_placed"), n);
        // The last part leads into the finish, so there is no further spin to wait for.
        if (n == parts) break;
        testsupport::StepFor(game.world, 2.0f + 1.05f); // the star flies, then lights a second later
        // The count is the index of the last lit star and starts at -1, so it is 0 after the first
        // part and n - 1 after part n.
        EXPECT_EQ(Manager().starCount, n - 1);
        EXPECT_EQ(Sounds("merge_star"), n);
        EXPECT_EQ(Manager().starGroup[size_t(n - 1)]->sprite, Manager().starOn);
        // Index n stays in range because the loop has already ended when n equals the number of
        // parts.
        EXPECT_EQ(Manager().starGroup[size_t(n)]->sprite, Manager().starOff);
        WaitForResults();
    }
    testsupport::StepFor(game.world, 0.55f);
    EXPECT_EQ(game.sounds.Count("merge_fanfare@Ui"), 1);
    // With the 0.55 s above, this is 3.1 s after the last part was placed, by which time the fifth
    // star is lit as well.
    testsupport::StepFor(game.world, 1.5f + 1.05f);
    EXPECT_EQ(Manager().starCount, parts - 1);
    EXPECT_EQ(Sounds("merge_star"), parts);
    testsupport::StepFor(game.world, 1.0f);
    EXPECT_EQ(game.sounds.Count("merge_dance_boy@Music"), 1);
    EXPECT_EQ(Character()->baseAnimation->CurrentAnimation(), "xdance");
    testsupport::StepFor(game.world, 9.0f);
    EXPECT_TRUE(game.Find("Select")->ActiveSelf());
    EXPECT_EQ(Character(), nullptr);
    EXPECT_EQ(Manager().starCount, -1);
    for (auto& star : Manager().starGroup) EXPECT_EQ(star->sprite, Manager().starOff);
    // The first play was when the scene loaded, the second is the return to the selection.
    EXPECT_EQ(game.sounds.Count("merge_music_select@Music"), 2);
    testsupport::StepFor(game.world, 0.35f);
    EXPECT_EQ(Select(2).skeletonAnimation->CurrentAnimation(), "xdance_noeffect");
    EXPECT_EQ(toolkit::NextTouch::Ready(game.world).size(), 3u) << "the characters can be picked again";
}

TEST_F(MergeScene, FewerStarsThanPartsLightWhatThereIs) {
    Manager().starGroup.resize(2);
    PickAndSpin(0);
    // Four calls take the count from -1 to 3, but only indexes 0 and 1 have a star. The count goes
    // on while the lighting and its sound stop at the end of the list.
    for (int n = 0; n < 4; ++n) Manager().SetActivedStart();
    EXPECT_EQ(Manager().starCount, 3);
    testsupport::StepFor(game.world, 1.2f);
    EXPECT_EQ(Sounds("merge_star"), 2);
}

} // namespace
} // namespace mergetest
