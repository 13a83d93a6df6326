// Hero repair: one problem at a time behind its bubble, each repair's
// timeline to the next offer, the cat carried down, and the win.
#include "games/character/boy_hero_repair.h"
#include "games/character/chapter_bubble.h"
#include "games/character/repair_item.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "tests/games/character/character_fixture.h"
#include "toolkit/next_touch.h"

namespace charactertest {
namespace {

// Builds a hero, a bubble that shows what is wrong and a list of problems, then times how the hero
// deals with them. BoyHeroRepair offers one problem at a time by enabling its area; after a tap
// the repair named in methodMessage plays out and CurStep moves on to the next problem. When none
// are left the hero cheers, mode is hidden and next is shown.
class HeroRepair : public CharacterTest {
protected:
    BoyHeroRepair* hero = nullptr;
    ChapterBubble* asker = nullptr;
    Bubble* bubble = nullptr;
    Object* mode = nullptr;
    Object* next = nullptr;
    Object* ground = nullptr;
    engine::Skeleton* heroSkeleton = nullptr;

    // The hero is a singleton reached through its type, so what an earlier test left there is
    // cleared before a scene is built.
    HeroRepair() { MonoSingleton<BoyHeroRepair>::ResetForRun(); }

    void Build() {
        // Has no parent, so it can be shown while mode is hidden; as a child of mode it would
        // vanish together with it.
        next = Make("Next", {}, nullptr, false);
        mode = Make("Repair");
        Object* boy = Make("Hero", {-5, -2}, mode);
        heroSkeleton = SkeletonOn(boy, {{"hero_idle", 2}, {"skill", 1.8f}, {"victory", 1}});
        Object* granny = Make("Granny", {5, -2}, mode);
        asker = granny->AddComponent<ChapterBubble>();
        asker->skeleton = SkeletonOn(granny, {{"textbox", 1}, {"idle", 2}, {"victory", 1}});
        Object* bubbleObj = Make("Bubble", {5, 2}, mode, false);
        bubble = bubbleObj->AddComponent<Bubble>();
        bubble->box = Make("Box", {}, bubbleObj);
        bubble->box->SetLocalScale(0.0f);
        bubble->icon = Picture(Make("Icon", {}, bubble->box.Get()), "❔");
        asker->bubble = bubble;
        ground = Make("Ground", {3, -4}, mode);
        hero = mode->AddComponent<BoyHeroRepair>();
        hero->boySkeleton = heroSkeleton;
        hero->chapterBubble = asker;
        hero->targetTo = ground;
        hero->loading = Picture(Make("Cover"), "⬜", 0, 100);
        hero->nextMode = next;
    }

    // A problem at x with a skeleton (or a state machine) and its message.
    RepairItem* Problem(const std::string& name, float x, const std::string& method, bool skeleton = true) {
        Object* o = Make(name, {x, 0}, mode);
        Picture(o, "🔥");
        auto* item = o->AddComponent<RepairItem>();
        // Disabled from the start: the hero enables it when the problem's turn comes, and a
        // problem that starts enabled is reported.
        item->collider2d = Area(o, {1.2f, 1.2f}, false);
        if (skeleton) item->spineAnimation = SkeletonOn(o, {{"damchay_end", 1}, {"win", 1}, {"idle_win", 1}, {"babywin", 1}});
        else item->animator = TriggeredOn(o);
        item->effectRepair = Make("Effect", {}, o, false);
        item->objMessage = &hero->GetObject();
        item->methodMessage = method;
        // Problems and icons are added together, so they share an index, and the order of the
        // Problem calls is the order of repair.
        hero->repairItems.push_back(item);
        hero->iconSprites.push_back(engine::Sprite::Emoji("🔥"));
        return item;
    }
    bool Tappable(RepairItem& item) { return item.collider2d->Enabled(); }
};

TEST_F(HeroRepair, AProblemIsOfferedWithItsBubbleAndOnlyThenTakesATap) {
    Build();
    RepairItem* fire = Problem("Fire", -1, "PlayFire");
    RepairItem* hole = Problem("Hole", 1, "PlayHole", false);
    hero->iconSprites.pop_back(); // one icon for two problems
    Frames(1);
    Run(1.2f);
    EXPECT_FALSE(Tappable(*fire)) << "1 s to the offer, 0.3 s to the bubble";
    Tap(*fire);
    EXPECT_EQ(hero->CurStep(), 0);
    EXPECT_FALSE(hero->Repairing()) << "a tap before the offer does nothing";
    ASSERT_TRUE(RunUntil([&] { return Tappable(*fire); }, 1));
    EXPECT_TRUE(bubble->GetObject().ActiveSelf());
    EXPECT_EQ(bubble->icon->sprite, engine::Sprite::Emoji("🔥"));
    EXPECT_EQ(asker->skeleton->CurrentAnimation(), "textbox");
    EXPECT_FALSE(Tappable(*hole)) << "one problem at a time";
    ASSERT_EQ(toolkit::NextTouch::Ready(world).size(), 1u);
    EXPECT_EQ(toolkit::NextTouch::Ready(world)[0].item, &fire->GetObject());
    Run(0.5f);
    EXPECT_NEAR(bubble->box->LocalScale().x, 1, 0.02f) << "grown in 0.5 s, then it wobbles";
    Run(2);
    EXPECT_EQ(asker->skeleton->CurrentAnimation(), "idle");

    Tap(*fire);
    EXPECT_TRUE(hero->Repairing());
    EXPECT_FALSE(Tappable(*fire)) << "a problem is tapped once";
    EXPECT_TRUE(toolkit::NextTouch::Ready(world).empty());
    Run(1.1f);
    EXPECT_NEAR(bubble->box->LocalScale().x, 0, 0.02f) << "the bubble shrinks away over 1 s";
    EXPECT_TRUE(bubble->GetObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Tappable(*hole); }, 10));
    EXPECT_EQ(bubble->icon->sprite, engine::Sprite{}) << "past the icons: an empty bubble";
}

TEST_F(HeroRepair, EachRepairRunsItsTimelineAndOffersTheNextProblemAfterIt) {
    // toNext is the time in seconds from the tap until CurStep reaches 1. A null itemAnimation
    // marks the cases whose problem has a state machine instead of a skeleton.
    struct Case { const char* method; bool skeleton; double toNext; const char* itemAnimation; };
    const Case cases[] = {
        {"PlayFire", true, 6.1, "damchay_end"},  {"PlayHydrant", true, 6.5, "idle_win"},
        {"PlayHole", false, 8.4, nullptr},       {"PlayThungRac", false, 9.1, nullptr},
        {"PlayXenoi", true, 6.3, "babywin"},     {"PlayCat", true, 7.1, "idle_win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Build();
        RepairItem* item = Problem("Problem", 0, c.method, c.skeleton);
        // Gives the hero a next problem to move on to. It is not tapped, since the case ends soon
        // after CurStep reaches 1.
        Problem("After", 3, "PlayFire");
        if (std::string(c.method) == "PlayCat") {
            item->subItem = Make("Branch", {0, 1}, &item->GetObject());
            Make("Cat", {}, item->subItem.Get());
        }
        ASSERT_TRUE(RunUntil([&] { return Tappable(*item); }, 3));
        Tap(*item);
        const double tapped = Now();
        // By 1.15 s after the tap each repair, whatever its length, has the hero in "skill" and
        // the effect shown. Both must be undone when the next step begins.
        Run(1.15f);
        EXPECT_EQ(heroSkeleton->CurrentAnimation(), "skill");
        EXPECT_TRUE(item->effectRepair->ActiveSelf());
        ASSERT_TRUE(RunUntil([&] { return hero->CurStep() == 1; }, 12));
        EXPECT_NEAR(Now() - tapped, c.toNext, 0.05);
        EXPECT_EQ(heroSkeleton->CurrentAnimation(), "hero_idle");
        EXPECT_FALSE(item->effectRepair->ActiveSelf());
        if (c.itemAnimation) EXPECT_EQ(item->spineAnimation->CurrentAnimation(), c.itemAnimation);
        else EXPECT_EQ(item->Animator()->CurrentState(), "Fixed") << "its state machine got \"Actived\"";
        ClearScene();
        // The fixture's constructor runs once per test, not once per case, so the loop has to
        // clear the singleton itself before the next Build.
        MonoSingleton<BoyHeroRepair>::ResetForRun();
    }
}

TEST_F(HeroRepair, TheCatIsLiftedThenCarriedToItsPlaceAndHiddenAtTheEnd) {
    Build();
    RepairItem* tree = Problem("Tree", 0, "PlayCat");
    // Positions are relative to the parent: the branch stands at y = 2 and the cat with it, so a
    // lift of 1 ends at the y = 3 checked below.
    tree->subItem = Make("Branch", {0, 2}, &tree->GetObject());
    Object* cat = Make("Cat", {}, tree->subItem.Get());
    hero->catMove = cat;
    ASSERT_TRUE(RunUntil([&] { return Tappable(*tree); }, 3));
    Tap(*tree);
    const double tapped = Now();
    ASSERT_TRUE(RunUntil([&] { return cat->Parent() == nullptr; }, 3)) << "the cat leaves the tree";
    EXPECT_NEAR(Now() - tapped, 1.6, 0.05);
    // Stops just short of the end of the 1 s lift. After the further 1.5 s, about 2.5 s from
    // leaving the tree, the cat is at the ground's (3, -4).
    Run(0.98f);
    EXPECT_NEAR(cat->Position().y, 3, 0.05f) << "first up by 1";
    Run(1.5f);
    EXPECT_NEAR(cat->Position().x, 3, 0.05f);
    EXPECT_NEAR(cat->Position().y, -4, 0.05f);
    ASSERT_TRUE(RunUntil([&] { return !mode->ActiveSelf(); }, 12));
    // The cat left the tree and has no parent, so hiding mode does not hide it; it has to be
    // switched off separately.
    EXPECT_FALSE(cat->ActiveSelf());
    EXPECT_TRUE(next->ActiveSelf());
}

TEST_F(HeroRepair, WithNoProblemsTheHeroCheersASecondAfterTheStartAndTheModeFades) {
    Build();
    Frames(1);
    Run(1.35f);
    EXPECT_EQ(heroSkeleton->CurrentAnimation(), "victory");
    EXPECT_EQ(asker->skeleton->CurrentAnimation(), "victory");
    ASSERT_TRUE(RunUntil([&] { return !mode->ActiveSelf(); }, 4));
    EXPECT_NEAR(Now(), 3.3, 0.1);
    EXPECT_TRUE(next->ActiveSelf());
}

TEST_F(HeroRepair, BrokenProblemsAreReportedAndTheGameStillGoesOn) {
    Build();
    RepairItem* odd = Problem("Odd", -3, "PlayDance");      // no such repair
    RepairItem* early = Problem("Early", 0, "PlayFire");
    early->collider2d->SetEnabled(true);                    // tappable before its turn
    RepairItem* lost = Problem("Lost", 3, "PlayCat");       // a cat with nothing to carry
    lost->objMessage = nullptr;                             // and no receiver
    // The odd data must be in place before this frame, because the problems are checked as the
    // scene starts, and that is also when an area enabled too early is switched off.
    Frames(1);
    EXPECT_TRUE(logs.Contains("\"PlayDance\", which is no repair"));
    EXPECT_TRUE(logs.Contains("starts tappable"));
    EXPECT_FALSE(Tappable(*early));
    ASSERT_TRUE(RunUntil([&] { return Tappable(*odd); }, 3));
    // Early's area was switched off at the start, so this tap must not begin a repair while Odd is
    // the one on offer.
    Tap(*early);
    EXPECT_FALSE(hero->Repairing()) << "not its turn";
    Tap(*odd);
    EXPECT_TRUE(hero->Repairing()) << "the plain repair";
    ASSERT_TRUE(RunUntil([&] { return Tappable(*early); }, 10));
    Tap(*early);
    ASSERT_TRUE(RunUntil([&] { return Tappable(*lost); }, 10));
    Tap(*lost);
    EXPECT_TRUE(logs.Contains("the scene's one takes the tap"));
    // The missing cat must not stall the chain: the last repair still has to end with the mode
    // hidden.
    ASSERT_TRUE(RunUntil([&] { return !mode->ActiveSelf(); }, 15));
    EXPECT_TRUE(logs.Contains("has nothing to carry down"));
}

} // namespace
} // namespace charactertest
