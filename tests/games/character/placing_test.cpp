// The placing mode: items carried onto the silhouettes of their own id,
// groups revealed as placements add up, and the fade to the next mode.
#include "games/character/arrange_item.h"
#include "games/character/setup_managers.h"
#include "games/character/target_active.h"
#include "tests/games/character/character_fixture.h"
#include "toolkit/next_touch.h"

namespace charactertest {
namespace {

// Listed in the order Build puts them in stateColor: index 0 while the target's item is carried, 1
// when it is not, 2 once it is placed and 3 while it is held over the target. The first two differ
// only in alpha, 0.8 against 0.3.
const Color kShadow{0.2f, 0.2f, 0.2f, 0.8f}, kFaint{0.2f, 0.2f, 0.2f, 0.3f}, kPlaced = Color::White(),
            kLit{1, 1, 0.5f, 1};

// Builds a row of silhouettes and a bar of items with matching ids, then plays by dragging. An
// item sleeps for a second after its first frame and then finds its target by id. A drop on that
// target hides the item and counts as a placement, which may open a further group or, once every
// target is filled, start the finish. The vectors share their indexes, so items[i] belongs on
// targets[i].
class Placing : public CharacterTest {
protected:
    GirlSetupManager* manager = nullptr;
    Object* mode = nullptr;
    Object* next = nullptr;
    Object* bar = nullptr;
    engine::SpriteRenderer* cover = nullptr;
    std::vector<TargetActive*> targets;
    std::vector<ArrangeItem*> items;
    std::vector<Object*> groups;

    // count targets in a row at y = 3 and their items in the bar at y = -3;
    // groupOf(i) says which of three groups item i is in (group 0 shown).
    void Build(int count, std::vector<int> maxGroup, const std::function<int(int)>& groupOf = [](int) { return 0; }) {
        Object* coverObj = Make("Cover");
        cover = Picture(coverObj, "⬜", 0, 100);
        next = Make("Next", {}, nullptr, false);
        mode = Make("Placing");
        manager = mode->AddComponent<GirlSetupManager>();
        bar = Make("Bar", {0, -3}, mode);
        for (int g = 0; g < 3; ++g) groups.push_back(Make("Group" + std::to_string(g), {}, bar, g == 0));
        for (int i = 0; i < count; ++i) {
            // Target i and item i share an x: for i = 1 both are at -4, the target at y = 3 and
            // the item at y = -3, because the item's own 0 is relative to the bar.
            Object* t = Make("Target" + std::to_string(i), {-6.0f + 2 * i, 3}, mode);
            Picture(t, "🧸", 1, 1)->color = kFaint;
            Area(t, {1, 1}, true, false);
            auto* target = t->AddComponent<TargetActive>();
            target->itemId = i;
            target->stateColor = {kShadow, kFaint, kPlaced, kLit};
            targets.push_back(target);
            manager->targetActives.push_back(target);
        }
        for (int i = 0; i < count; ++i) {
            ItemDrag* d = Draggable("Item" + std::to_string(i), {-6.0f + 2 * i, 0}, false, groups[size_t(groupOf(i))]);
            auto* item = d->GetObject().AddComponent<ArrangeItem>();
            item->itemDrag = d;
            item->itemId = i;
            item->setupMananger = manager;
            items.push_back(item);
        }
        for (Object* g : groups) manager->groups.push_back(g);
        // Entry g is the number of placements that opens group g + 1, so {3, 6} opens group 1
        // after 3 placements and group 2 after 6.
        manager->maxGroup = std::move(maxGroup);
        manager->loading = cover;
        manager->nextMode = next;
        manager->ItemBar = bar;
    }

    ItemDrag& DragOf(ArrangeItem& item) { return *item.itemDrag; }
    Vec2 At(TargetActive& t) { return t.GetObject().Position().XY(); }
    // Waits for the item to wake, which takes about a second in a group that has just opened. A
    // failed wait is reported with the item's number and leaves this helper before the drag, but
    // the calling test goes on.
    void Place(int i) {
        ASSERT_TRUE(RunUntil([&] { return DragOf(*items[size_t(i)]).ReadyForTouch(); }, 3)) << "item " << i;
        Drag(*items[size_t(i)], At(*targets[size_t(i)]));
    }
};

TEST_F(Placing, AnItemWakesASecondAfterItsFirstFrameAndIsThenMarkedForItsTarget) {
    Build(2, {1, 2});
    Frames(1);
    Run(0.9f);
    Hold(*items[0], At(*targets[0]));
    Release();
    EXPECT_FALSE(items[0]->isActive) << "still asleep: the press did nothing";
    EXPECT_EQ(items[0]->GetObject().Position(), (Vec3{-6, -3, 0}));
    Run(0.2f);
    EXPECT_TRUE(DragOf(*items[0]).Enabled());
    EXPECT_EQ(items[0]->itemTarget.Get(), targets[0]);
    auto ready = toolkit::NextTouch::Ready(world);
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(ready[0].item, &items[0]->GetObject());
    EXPECT_EQ(ready[0].target, &targets[0]->GetObject());
}

TEST_F(Placing, ColoursFollowTheCarriedItemAndARightDropPlacesItAtOnce) {
    Build(2, {1, 2});
    Run(1.2f);
    // Presses without moving, so the picked-up colours can be read before Hold carries the item
    // over its target.
    Input().InjectPointerDownAt({-6, -3});
    Frames(1);
    EXPECT_EQ(targets[0]->spriteActived->color, kShadow) << "picked up: its shadow shows";
    EXPECT_EQ(targets[1]->spriteActived->color, kFaint) << "others stay as they are";
    Hold(*items[0], At(*targets[0]));
    EXPECT_EQ(targets[0]->spriteActived->color, kLit) << "over its own target";
    Release();
    EXPECT_TRUE(items[0]->isActive);
    EXPECT_FALSE(items[0]->GetObject().ActiveSelf()) << "gone at once, no flight seen";
    EXPECT_TRUE(targets[0]->IsActived());
    EXPECT_FALSE(targets[0]->collider2d->Enabled());
    EXPECT_EQ(manager->curGroupId, 1);
    Run(1);
    EXPECT_EQ(targets[0]->spriteActived->color, kPlaced) << "the exits after the item left do not repaint it";
    EXPECT_EQ(toolkit::NextTouch::Ready(world).size(), 1u) << "only the other item is still marked";
}

TEST_F(Placing, ADropAnywhereButItsOwnTargetIsAMiss) {
    // over picks the target and offset moves the drop away from it. Target 0 is at (-6, 3), so
    // "nowhere" becomes (4, -1) and the last case ends at (-6, 0.5), below the target.
    struct Case { const char* where; Vec2 offset; int over; bool ownFirst; };
    for (const Case& c : {Case{"the other target", {}, 1, false}, Case{"nowhere", {10, -4}, 0, false},
                          Case{"off its own target again", {0, -2.5f}, 0, true}}) {
        SCOPED_TRACE(c.where);
        Build(2, {1, 2});
        Run(1.2f);
        // Passes over the right target first, so that leaving it again has to clear focusTarget
        // before the drop.
        if (c.ownFirst) Hold(*items[0], At(*targets[0]));
        Hold(*items[0], At(*targets[size_t(c.over)]) + c.offset);
        EXPECT_FALSE(items[0]->focusTarget);
        Release();
        EXPECT_FALSE(items[0]->isActive);
        EXPECT_FALSE(targets[0]->IsActived());
        EXPECT_FALSE(targets[1]->IsActived());
        EXPECT_EQ(targets[0]->spriteActived->color, kFaint) << "its own target shows the faint shadow";
        Run(0.6f);
        EXPECT_EQ(items[0]->GetObject().Position(), (Vec3{-6, -3, 0})) << "back in the bar";
        EXPECT_EQ(manager->curGroupId, 0);
        ClearScene();
        // Build appends while the checks index from 0, so without this the next case would reach
        // objects of the scene just cleared.
        targets.clear(), items.clear(), groups.clear();
    }
}

TEST_F(Placing, GroupsOpenAtTheirCountsAndTheFinishWaitsForEveryTarget) {
    // Items 0-2 in group 0, 3-5 in group 1, 6-7 in group 2; group 1 opens
    // after the 3rd placement and group 2 after the 6th.
    Build(8, {3, 6}, [](int i) { return i < 3 ? 0 : i < 6 ? 1 : 2; });
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(groups[1]->ActiveSelf()) << "before placement " << i + 1;
        Place(i);
    }
    EXPECT_TRUE(groups[1]->ActiveSelf());
    EXPECT_FALSE(groups[2]->ActiveSelf());
    for (int i = 3; i < 6; ++i) Place(i);
    EXPECT_TRUE(groups[2]->ActiveSelf());
    Place(6);
    // As long as a finish needs to hide the mode, so one that had begun after the seventh item
    // would show here.
    Run(3);
    EXPECT_TRUE(mode->ActiveSelf()) << "one target is still empty";
    EXPECT_FALSE(manager->Finishing());

    Place(7);
    // The finish is timed from here: the bar waits until 1 s and moves down by 3 until 2 s, the
    // cover fades in until 3 s, when the modes change, and it fades out until 4 s.
    const double placed = Now();
    const float barY = bar->Position().y;
    ASSERT_TRUE(manager->Finishing());
    Run(0.95f);
    EXPECT_EQ(bar->Position().y, barY) << "the bar waits a second";
    Run(1.1f);
    EXPECT_NEAR(bar->Position().y, barY - 3, 1e-3) << "then goes down by 3 in a second";
    EXPECT_LT(cover->color.a, 0.3f) << "the cover has only begun";
    ASSERT_TRUE(RunUntil([&] { return !mode->ActiveSelf(); }, 2));
    EXPECT_NEAR(Now() - placed, 3, 0.05);
    EXPECT_NEAR(cover->color.a, 1, 0.02f) << "the change happens under the cover";
    EXPECT_TRUE(next->ActiveSelf());
    Run(1.05f);
    EXPECT_NEAR(cover->color.a, 0, 1e-3);
}

// A cover with an area is a shield while it is up: nothing of the mode
// going or the mode coming is carried under it; once clear, it lets go.
TEST_F(Placing, TheCoverTakesThePressesWhileItIsUpAndOnlyThen) {
    Build(1, {1, 1});
    // Starts disabled, because at this size and in front of everything it would take the press of
    // Place(0) as well. It is expected to be enabled only while the cover shows.
    engine::BoxArea* shield = Area(&cover->GetObject(), {40, 40}, false);
    cover->GetObject().SetPosition({0, 0, -1}); // in front of everything (this world sorts by depth only)
    ItemDrag* going = Draggable("Going", {4, -1}, true, mode);
    ItemDrag* coming = Draggable("Coming", {-4, -1}, true, next);
    Place(0);
    const double placed = Now();
    // The three probes each sit inside one phase: 2.5 s during the fade in, 3.5 s during the fade
    // out and 4.2 s after the cover has cleared at 4 s.
    ASSERT_TRUE(RunUntil([&] { return Now() - placed > 2.5; }, 3));
    EXPECT_TRUE(shield->Enabled()) << "the cover is fading in";
    Hold(*going, {4, 1});
    EXPECT_FALSE(going->isDrag) << "the cover took the press";
    Release();
    ASSERT_TRUE(RunUntil([&] { return Now() - placed > 3.5; }, 2));
    ASSERT_TRUE(next->ActiveSelf());
    Hold(*coming, {-4, 1});
    EXPECT_FALSE(coming->isDrag) << "the cover is still up over the next mode";
    Release();
    ASSERT_TRUE(RunUntil([&] { return Now() - placed > 4.2; }, 2));
    EXPECT_FALSE(shield->Enabled());
    Hold(*coming, {-4, 1});
    EXPECT_TRUE(coming->isDrag) << "with the cover clear the next mode is played";
    Release();
}

TEST_F(Placing, BrokenSceneDataIsReportedAndLeavesTheRestPlayable) {
    Build(3, {2, 9});
    // These changes come after Build but before the first frame, so the components meet the
    // altered data as they start.
    items[1]->itemId = 7;                 // no such target
    targets[2]->stateColor.resize(2);     // two colours instead of four
    manager->targetActives[2] = nullptr;  // a target the scene lost
    Run(1.2f);
    EXPECT_TRUE(logs.Contains("no target for item id 7"));
    EXPECT_TRUE(logs.Contains("targetActives[2] is missing"));
    EXPECT_TRUE(logs.Contains("a group opens after 9 placements"));
    EXPECT_TRUE(logs.Contains("stateColor holds 2 colours"));
    // Target 1 still has id 1 while the item now asks for 7, so even a drop right on it is a miss.
    Hold(*items[1], At(*targets[1]));
    Release();
    EXPECT_FALSE(items[1]->isActive) << "an item without a target cannot be placed";
    Run(0.6f);
    Place(2);                             // its target cannot show its state
    Place(0);
    EXPECT_TRUE(targets[0]->IsActived());
}

// Counts the items cannot reach (missing, too few, too large) open no group
// by themselves; the next group then comes once every item shown is placed,
// so the bar is never left empty with targets still open.
class PlacingWithBrokenCounts : public Placing, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(PlacingWithBrokenCounts, TheNextGroupComesOnceTheShownItemsArePlaced) {
    // Two items to a group: 0 and 1, 2 and 3, 4 and 5. The groups must therefore open after the
    // second and the fourth placement, whatever the counts say.
    Build(6, GetParam(), [](int i) { return i / 2; });
    Place(0);
    EXPECT_FALSE(groups[1]->ActiveSelf()) << "an item of the first group is still in the bar";
    Place(1);
    EXPECT_TRUE(groups[1]->ActiveSelf());
    EXPECT_FALSE(groups[2]->ActiveSelf());
    Place(2);
    Place(3);
    EXPECT_TRUE(groups[2]->ActiveSelf());
    Place(4);
    Place(5);
    EXPECT_TRUE(manager->Finishing());
}

// The empty list gives no count at all, {2} gives only the first, {9, 9} asks for more than the
// six items, and {0, 0} is already below the first placement.
INSTANTIATE_TEST_SUITE_P(Counts, PlacingWithBrokenCounts,
                         ::testing::Values(std::vector<int>{}, std::vector<int>{2}, std::vector<int>{9, 9},
                                           std::vector<int>{0, 0}));

} // namespace
} // namespace charactertest
