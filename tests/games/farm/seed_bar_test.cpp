// The seed bar and sowing: pulling seeds out of the packets, the selected
// plot, the bar's slides, and the sowing itself.
#include "games/farm/sprite_access.h"
#include "tests/games/farm/farm_fixture.h"

namespace farmtest {
namespace {

class SeedBar : public FarmTest {
protected:
    FarmParts p;
    // Starts the chain at stage 6, which opens on the first frame, so every test begins with the
    // sowing bubbles ready to tap.
    void SetUp() override {
        p = Build(2, 6);
        Frames(1);
    }
    // Chooses a plot by its bubble and waits until the seed bar has finished sliding, which is
    // when isLock clears. A failed assertion leaves only this helper; the calling test runs on
    // with the failure recorded.
    void Select(int plot) {
        Tap(*p.plots[plot].sow->textBox);
        ASSERT_TRUE(RunUntil([&] { return !p.farm->isLock; }, 2));
    }
    // Seeds in the air are the live UIItemDrag objects, so this falls back to 0 once they have
    // been dropped.
    int Seeds() { return int(world.FindObjectsOfType<UIItemDrag>().size()); }
    Vec2 PacketAt(int i) { return p.packets[i]->GetObject().Position().XY(); }
    void Press(Vec2 at) {
        Input().InjectPointerDownAt(at);
        Frames(1);
    }
    // The pointer jumps to the point rather than gliding there. The frames afterwards let the
    // packet notice the exit and the seed catch up.
    void MoveTo(Vec2 at, int frames = 3) {
        Input().InjectPointerMoveAt(at);
        Frames(frames);
    }
    // Looks at the plot's direct children only, which is where a planted tree is attached.
    int TreesUnder(PlotParts& plot) {
        int n = 0;
        for (auto& c : plot.plot->GetObject().Children()) n += c->GetComponent<Tree>() != nullptr;
        return n;
    }
};

TEST_F(SeedBar, SlidingOutOfAPacketPullsOneSeedUnderTheFinger) {
    Select(0);
    sounds.clear();
    Press(PacketAt(1));
    EXPECT_EQ(sounds, (std::vector<std::string>{"game5@Loa2"}));
    // Pressing alone gives the sound but no seed; the seed comes when the finger leaves the
    // packet.
    EXPECT_EQ(Seeds(), 0);
    MoveTo(PacketAt(1) + Vec2{0, -1.5f});
    ASSERT_EQ(Seeds(), 1);
    UIItemDrag* seed = world.FindObjectOfType<UIItemDrag>();
    EXPECT_EQ(seed->GetIdSeed(), 1);
    EXPECT_EQ(seed->GetSpriteIcon().glyph, "🥕");
    EXPECT_NEAR(seed->GetObject().Position().y, PacketAt(1).y - 1.5f, 1e-3);
    // Once outside, further movement carries the same seed along and must not pull another.
    MoveTo({0, -1});
    EXPECT_EQ(Seeds(), 1);
    EXPECT_NEAR(seed->GetObject().Position().y, -1, 1e-3);
    EXPECT_TRUE(p.packets[1]->image->ActiveSelf()) << "the packet stays in the bar";
    Release();
    EXPECT_TRUE(logs.Contains("HatGiongItemUI up Packet1")) << "the lift far away still reaches the pressed packet";
    EXPECT_FALSE(p.packets[1]->hasPointDown);
    EXPECT_EQ(Seeds(), 0);
}

TEST_F(SeedBar, EverySeedPulledOutLandsButThePlotIsSownOnce) {
    Select(0);
    Press(PacketAt(0));
    // Out, back in and out again makes two exits, hence two seeds on one finger. Both fall on the
    // plot at the release: the first sows it, and the second is refused as already sown.
    MoveTo(PacketAt(0) + Vec2{0, -1.5f});
    MoveTo(PacketAt(0));
    MoveTo(PacketAt(0) + Vec2{0, -1.5f});
    EXPECT_EQ(Seeds(), 2) << "each exit from the packet pulls another seed";
    MoveTo(p.plots[0].Center());
    Release();
    EXPECT_EQ(Seeds(), 0);
    EXPECT_TRUE(p.plots[0].sow->isHiden);
    EXPECT_TRUE(logs.Contains("already sown"));
    // Longer than the 5.5 s a sowing takes, so a second sowing would have had time to plant its
    // tree as well.
    Run(6);
    EXPECT_TRUE(p.plots[0].sow->IsDone());
    EXPECT_EQ(TreesUnder(p.plots[0]), 1);
}

// The window losing focus cancels the touch: the seed is not dropped then,
// but at the next lift of the finger.
TEST_F(SeedBar, ACancelledTouchDropsNothingAndTheNextLiftSows) {
    Select(0);
    Press(PacketAt(0));
    MoveTo(PacketAt(0) + Vec2{0, -1.5f});
    MoveTo(p.plots[0].Center());
    Input().InjectReleaseAll();
    Frames(3);
    EXPECT_EQ(Seeds(), 1) << "the seed stays";
    EXPECT_FALSE(p.plots[0].sow->isHiden) << "nothing is sown on a cancel";
    Press(p.plots[0].Center());
    Release();
    EXPECT_EQ(Seeds(), 0);
    EXPECT_TRUE(p.plots[0].sow->isHiden) << "the next lift drops it on the plot";
}

TEST_F(SeedBar, ASeedLetGoAwayFromTheSelectedPlotIsGoneAndSowsNothing) {
    Select(0);
    // One spot is off the plots and the other is the centre of a plot that was not selected. Each
    // pass pulls a fresh seed, as the last one is gone after its release.
    for (Vec2 where : {Vec2{0, 0.5f}, p.plots[1].Center()}) {
        Press(PacketAt(2));
        MoveTo(PacketAt(2) + Vec2{0, -1.5f});
        MoveTo(where);
        Release();
        EXPECT_EQ(Seeds(), 0);
    }
    EXPECT_FALSE(p.plots[0].sow->isHiden);
    EXPECT_FALSE(p.plots[1].sow->isHiden) << "an unselected plot's spot is off";
}

TEST_F(SeedBar, TappingASecondBubbleGivesTheFirstItsBubbleBack) {
    Select(0);
    Select(1);
    EXPECT_TRUE(p.plots[0].sow->textBox->GetObject().ActiveSelf());
    // Only the selected plot keeps its box on, and a seed can land only there. The drop on plot 0
    // below therefore sows nothing, although it hits the centre.
    EXPECT_FALSE(p.plots[0].sow->box->Enabled());
    EXPECT_TRUE(p.plots[1].sow->box->Enabled());
    EXPECT_EQ(p.farm->activedGieoHat.Get(), p.plots[1].sow);
    EXPECT_TRUE(logs.Contains("SwapTextBox Sow Sow"));
    Press(PacketAt(0));
    MoveTo(p.plots[0].Center());
    Release();
    EXPECT_FALSE(p.plots[0].sow->isHiden);
    // back to the first: the second's bubble comes back
    Select(0);
    EXPECT_TRUE(p.plots[1].sow->textBox->GetObject().ActiveSelf());
    EXPECT_TRUE(p.plots[0].sow->box->Enabled());
}

TEST_F(SeedBar, SowingTakesFiveAndAHalfSecondsAndPlantsAHiddenTree) {
    Select(1);
    Press(PacketAt(2));
    MoveTo(p.plots[1].Center());
    Release();
    // The sowing runs from the release: its animation appears after 1 s and it is done after 5.5
    // s, both measured from this moment.
    const double sown = Now();
    EXPECT_FALSE(p.plots[1].sow->box->Enabled());
    EXPECT_FALSE(p.plots[1].sow->textBox->GetObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return p.plots[1].sow->activedAnimation->ActiveSelf(); }, 2));
    EXPECT_NEAR(Now() - sown, 1, 0.05);
    EXPECT_EQ(SpriteAccess::Get(p.plots[1].sow->animationRender.Get()).glyph, "🌽");
    ASSERT_TRUE(RunUntil([&] { return p.plots[1].sow->IsDone(); }, 6));
    EXPECT_NEAR(Now() - sown, 5.5, 0.05);
    EXPECT_FLOAT_EQ(SpriteAccess::Alpha(p.plots[1].seedInGround), 1);
    ASSERT_NE(p.plots[1].plot->GetTreeActived(), nullptr);
    EXPECT_EQ(p.plots[1].plot->GetIndex(), 2);
    EXPECT_FALSE(p.plots[1].plot->GetTreeActived()->skeleton->ActiveSelf());
    // The bubble was hidden at the drop and must not come back when the sowing ends.
    EXPECT_FALSE(p.plots[1].sow->textBox->GetObject().ActiveSelf());
}

TEST_F(SeedBar, ABubbleTappedWhileTheBarSlidesOutLeavesTheBarOut) {
    Select(0);
    Press(PacketAt(0));
    MoveTo(p.plots[0].Center());
    Release(); // the sowing slides the bar away over 0.2 s
    EXPECT_TRUE(p.farm->isLock);
    // The new selection has to win over the slide already running. If that slide still finished
    // its work, it would hide the bar just after the second plot asked for it.
    Tap(*p.plots[1].sow->textBox); // within that 0.2 s
    // Leaves time for both slides to end, so the checks see the final state and not a passing one.
    Run(1);
    EXPECT_TRUE(p.seedBar->ActiveSelf());
    EXPECT_EQ(p.seedBar->LocalPosition(), p.farm->barTo);
    EXPECT_FALSE(p.farm->isLock);
}

TEST_F(SeedBar, AHideWhileTheBarSlidesInIsIgnoredAndAShowRestartsTheSlide) {
    p.farm->ShowPopupSeeds();
    Run(0.2f);
    // Comes 0.2 s into the slide in and must have no effect: the bar goes on to barTo and stays
    // visible.
    p.farm->HidenPopupSeeds();
    Run(0.5f);
    EXPECT_TRUE(p.seedBar->ActiveSelf());
    EXPECT_EQ(p.seedBar->LocalPosition(), p.farm->barTo);
    sounds.clear();
    // The jump to barFrom and the sound are checked with no frame run, so both belong to the call
    // itself.
    p.farm->ShowPopupSeeds();
    EXPECT_EQ(p.seedBar->LocalPosition(), p.farm->barFrom) << "it jumps back and slides in again";
    EXPECT_EQ(sounds, (std::vector<std::string>{"game2@Loa2"}));
    // Lets the slide in finish first, since a hide during it would be ignored as above.
    Run(0.6f);
    p.farm->HidenPopupSeeds();
    EXPECT_EQ(sounds.back(), "game3@Loa2");
    Run(0.3f);
    EXPECT_FALSE(p.seedBar->ActiveSelf());
}

} // namespace
} // namespace farmtest
