// Find and count: the pair found is the pair marked, the hearts, the
// stored hints, the leaves and their one finish, a fresh manager per visit.
#include "games/character/find_item.h"
#include "games/character/find_manager.h"
#include "games/character/item_math.h"
#include "games/character/leaf_remove.h"
#include "platform/prefs/prefs.h"
#include "platform/render/canvas.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_rect.h"
#include "platform/render/ui_text.h"
#include "shell/save_ultil.h"
#include "tests/games/character/character_fixture.h"
#include "toolkit/next_touch.h"

namespace charactertest {
namespace {

// Sets up a find-the-pair scene and plays it through taps and simulated time. A test calls Build,
// runs a frame so the components start, and only then taps sides or presses the hint button.
// FindManager holds the shared state: the pairs, the hearts they light, and the events counted in
// leafFinishes and allFound, which let a test tell one report from two.
class FindCount : public CharacterTest {
protected:
    FindManager* manager = nullptr;
    FindItem* hint = nullptr;
    std::vector<ItemMath*> left, right;
    std::vector<engine::SpriteRenderer*> hearts;
    int leafFinishes = 0, allFound = 0;

    // Both markers are inactive children, so ActiveSelf on checkMath or finding tells a test
    // whether the game has switched that marker on. The area is what a tap hits and what a find
    // disables.
    ItemMath* Side(const std::string& name, Vec2 at) {
        Object* o = Make(name, at);
        Picture(o, "🐶");
        auto* m = o->AddComponent<ItemMath>();
        m->collider2d = Area(o);
        m->checkMath = Make("Check", {}, o, false);
        m->finding = Make("Finding", {}, o, false);
        return m;
    }

    // Appends to left, right and hearts. A second Build in one test therefore needs these vectors
    // cleared first, or left[0] would still point into the scene that ClearScene removed.
    void Build(int pairs, int heartCount) {
        Object* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Object* button = Make("Hint", {}, canvas);
        auto* rect = button->AddComponent<engine::UiRect>();
        rect->size = {120, 120};
        button->AddComponent<engine::UiImage>();
        button->AddComponent<engine::UiButton>();
        Object* text = Make("Count", {}, button);
        text->AddComponent<engine::UiRect>();
        hint = button->AddComponent<FindItem>();
        hint->textCounter = text->AddComponent<engine::UiText>();
        Object* m = Make("Find");
        manager = m->AddComponent<FindManager>();
        manager->findItem = hint;
        manager->sprites = {engine::Sprite::Emoji("🤍"), engine::Sprite::Emoji("❤️")};
        for (int h = 0; h < heartCount; ++h) {
            hearts.push_back(Picture(Make("Heart" + std::to_string(h), {-3.0f + h, 4}), "🤍"));
            manager->spriteRenderers.push_back(hearts.back());
        }
        for (int p = 0; p < pairs; ++p) {
            left.push_back(Side("L" + std::to_string(p), {-6, -3.0f + 2 * p}));
            right.push_back(Side("R" + std::to_string(p), {2, -3.0f + 2 * p}));
            manager->twinFindItems.push_back({p, left.back(), right.back(), false});
        }
        hint->OnClick.Add([this] { manager->ShowFind(); });
        manager->LeafFinish.Add([this] { ++leafFinishes; });
        manager->AllFound.Add([this] { ++allFound; });
    }
    std::string Text() const { return hint->textCounter->text; }
};

TEST_F(FindCount, TheDifferenceTappedIsThePairMarkedAndEachFoundPairLightsAHeart) {
    Build(3, 4);
    Frames(1);
    Tap(*right[2]); // the last pair first
    EXPECT_TRUE(manager->twinFindItems[2].hasFinish);
    EXPECT_FALSE(manager->twinFindItems[0].hasFinish) << "not the first pair in the list";
    EXPECT_FALSE(left[2]->collider2d->Enabled());
    EXPECT_FALSE(right[2]->collider2d->Enabled());
    // The runs add up from the tap: 0.45 s is just before the marks appear, 0.55 s just after, 1.4
    // s just before the heart lights and 1.5 s the moment it does.
    Run(0.45f);
    EXPECT_FALSE(left[2]->checkMath->ActiveSelf());
    Run(0.1f);
    EXPECT_TRUE(left[2]->checkMath->ActiveSelf()) << "both sides show their mark after 0.5 s";
    EXPECT_TRUE(right[2]->checkMath->ActiveSelf());
    Run(0.85f);
    EXPECT_EQ(hearts[0]->sprite, engine::Sprite::Emoji("🤍"));
    Run(0.1f);
    EXPECT_EQ(hearts[0]->sprite, engine::Sprite::Emoji("❤️")) << "lit as its punch starts, 1.5 s after the find";
    // Called directly because the find disabled this side's area, so a tap could no longer reach
    // it.
    left[2]->ActivedMath(); // the other side of a found pair
    Run(2);
    EXPECT_EQ(hearts[1]->sprite, engine::Sprite::Emoji("🤍")) << "a pair counts once";
    EXPECT_EQ(manager->GetFindItem(), &manager->twinFindItems[0]);
    EXPECT_EQ(allFound, 0);
    Tap(*left[0]);
    Tap(*left[1]);
    const double last = Now();
    ASSERT_TRUE(RunUntil([&] { return allFound == 1; }, 4));
    // A heart lights 1.5 s after its find, and AllFound follows about 1 s after the last heart.
    EXPECT_NEAR(Now() - last, 2.5, 0.05) << "once the last heart has lit";
    EXPECT_EQ(hearts[2]->sprite, engine::Sprite::Emoji("❤️"));
    EXPECT_EQ(hearts[3]->sprite, engine::Sprite::Emoji("🤍"));
    // Three of the four hearts are lit, so the second of these calls already has no heart left to
    // light. None of them may raise AllFound again.
    for (int i = 0; i < 3; ++i) manager->UpdateHeart(); // more calls than hearts
    Run(3);
    EXPECT_EQ(allFound, 1);
}

TEST_F(FindCount, EveryVisitStartsWithFiveHintsAndAHintLightsThePairToFind) {
    EXPECT_EQ(SaveUltil::HelpCounter(), 3) << "never stored";
    Build(2, 2);
    Frames(1);
    EXPECT_EQ(SaveUltil::HelpCounter(), 5);
    EXPECT_EQ(Text(), "5");
    Tap(*left[0]);
    hint->Pressed();
    const double asked = Now();
    EXPECT_EQ(SaveUltil::HelpCounter(), 4);
    EXPECT_EQ(Text(), "4");
    hint->Pressed(); // again while the light is on
    EXPECT_EQ(SaveUltil::HelpCounter(), 4) << "the same hint is not paid twice";
    Run(0.15f);
    EXPECT_FALSE(left[1]->finding->ActiveSelf());
    Run(0.1f);
    EXPECT_TRUE(left[1]->finding->ActiveSelf()) << "the pair still to find, both sides";
    EXPECT_TRUE(right[1]->finding->ActiveSelf());
    EXPECT_FALSE(left[0]->finding->ActiveSelf());
    auto ready = toolkit::NextTouch::Ready(world);
    ASSERT_FALSE(ready.empty());
    EXPECT_EQ(ready[0].item, &left[1]->GetObject()) << "the lit pair is the hint's first";
    // Brings the clock to 6.45 s after the press, however long the steps above took. The light
    // comes on about 0.2 s after the press and lasts 6.2 s, so it is out by 6.4 s.
    Run(float(6.4 - (Now() - asked) + 0.05));
    EXPECT_FALSE(left[1]->finding->ActiveSelf()) << "6.2 s of light";
}

TEST_F(FindCount, WithoutHintsOrWithEverythingFoundTheButtonOnlyWobbles) {
    struct Case { const char* name; int stored; bool allFound; int after; };
    for (Case c : {Case{"no hints left", 0, false, 0}, Case{"all found", 5, true, 5}}) {
        SCOPED_TRACE(c.name);
        Build(1, 1);
        Frames(1);
        if (c.allFound) Tap(*left[0]);
        // Set after the first frame, because the start of a visit stores 5 and would overwrite the
        // case's value.
        SaveUltil::SetHelpCounter(c.stored);
        hint->Pressed();
        EXPECT_EQ(SaveUltil::HelpCounter(), c.after);
        // A paid hint lights its pair within 0.25 s, so a dark marker at 0.3 s means no hint was
        // given, while the punch is still in motion.
        Run(0.3f);
        EXPECT_FALSE(left[0]->finding->ActiveSelf());
        EXPECT_NE(hint->GetObject().LocalScale(), Vec3::One()) << "its punch plays";
        ClearScene();
        left.clear(), right.clear(), hearts.clear();
    }
}

TEST_F(FindCount, AHintCountStoredAsTextIsReplacedAtTheStartOfTheVisit) {
    engine::Prefs().SetString("HelpCounter", "lots");
    Build(1, 1);
    Frames(1);
    EXPECT_TRUE(logs.Contains("HelpCounter was stored as something other than a number"));
    EXPECT_EQ(SaveUltil::HelpCounter(), 5);
    EXPECT_EQ(Text(), "5");
}

class Leaves : public FindCount {
protected:
    std::vector<LeafRemove*> leaves;
    // Call after Build, since the leaf is added to the leafRemoves of the manager made there.
    LeafRemove* Leaf(Vec2 at) {
        ItemDrag* d = Draggable("Leaf", at, false);
        auto* leaf = d->GetObject().AddComponent<LeafRemove>();
        leaf->itemDrag = d;
        leaf->render = d->GetObject().GetComponent<engine::SpriteRenderer>();
        manager->leafRemoves.push_back(leaf);
        leaves.push_back(leaf);
        return leaf;
    }
};

TEST_F(Leaves, ALeafPulledShortFliesBackAndOnePulledFarFallsFadesAndTellsOnce) {
    Build(1, 1);
    LeafRemove* a = Leaf({-2, 2});
    LeafRemove* b = Leaf({2, 2});
    Frames(2);
    // A pull of 0.49 lets the leaf fly back and the 0.6 below sets it falling, so the limit lies
    // between them.
    Drag(*a, {-2.49f, 2});
    Run(0.6f);
    EXPECT_FALSE(a->IsRemove());
    EXPECT_EQ(a->GetObject().Position(), (Vec3{-2, 2, 0}));

    Hold(*a, {-2, 2.6f});
    EXPECT_TRUE(a->IsRemove()) << "it goes while still held";
    const double pulled = Now();
    EXPECT_FALSE(a->itemDrag->Enabled());
    EXPECT_FALSE(a->GetObject().GetComponent<engine::ContactArea>()->Enabled()) << "a falling leaf covers nothing";
    int ends = 0;
    // Listens only once the fall has begun, so an end of drag counted here would come from
    // releasing a leaf that is already gone.
    a->itemDrag->onEndDrag.Add([&] { ++ends; });
    Release();
    Run(0.85f);
    EXPECT_NEAR(a->render->color.a, 0, 0.05f);
    // Uses up what is left of 1.02 s since the pull, so the frames spent on the release and the
    // fade check do not shift the measurement.
    Run(float(1.02 - (Now() - pulled)));
    EXPECT_NEAR(a->GetObject().Position().y, -0.2f, 0.01f) << "falls in 1 s";
    EXPECT_EQ(ends, 0) << "no flight back after the fall began";
    Hold(*b, {2.8f, 2});
    Release();
    ASSERT_TRUE(RunUntil([&] { return leafFinishes > 0; }, 2));
    Run(2);
    EXPECT_EQ(leafFinishes, 1) << "two reports both seeing every leaf gone still make one finish";
    manager->ShowChaiToc();
    EXPECT_EQ(leafFinishes, 1);
}

TEST_F(FindCount, EachVisitHasItsOwnManager) {
    Build(1, 1);
    // Added before the first frame, so both managers start in the same scene and the one from
    // Build has to remain the instance.
    Object* second = Make("Second");
    second->AddComponent<FindManager>();
    Frames(1);
    EXPECT_TRUE(logs.Contains("Another instance of FindManager"));
    EXPECT_EQ(FindManager::Instance(), manager);
    ClearScene();
    EXPECT_EQ(FindManager::Instance(), nullptr) << "gone with its scene";
    // Leaves a count other than 5 behind, so the 5 at the end has to come from the new visit's
    // start.
    SaveUltil::SetHelpCounter(1);
    left.clear(), right.clear(), hearts.clear();
    Build(1, 1);
    Frames(1);
    EXPECT_EQ(FindManager::Instance(), manager) << "the next visit's own";
    EXPECT_EQ(manager->index_, -1);
    EXPECT_EQ(SaveUltil::HelpCounter(), 5);
}

} // namespace
} // namespace charactertest
