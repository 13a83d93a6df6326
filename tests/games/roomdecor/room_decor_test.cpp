// The room decoration scene ("RoomDecor") loaded from the content: the
// character's walk and the menu's entrance, the category panels under quick
// presses, choices that furnish the room and are stored, a locked choice
// unlocked through the stand-in rewarded ad, a relaunch that finds the room
// furnished, the marks, and stored values that cannot be read.
#include <set>

#include "games/dressup/nvc.h"
#include "games/roomdecor/decore_room_manager.h"
#include "platform/anim/skeleton.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/scroll_view.h"
#include "services/intergrate_max.h"
#include "tests/games/dog/dog_scene_fixture.h"
#include "toolkit/choice/group_item_controller.h"
#include "toolkit/choice/sub_item.h"
#include "toolkit/next_touch.h"

namespace {

using dogtest::Near;

constexpr int kCategories = 7;
// The position is the category number, used for the panels, the menu and GroupOf, while the name
// picks the object under Room. Category 6 is "Toy", so the tests on 6 look at Room/Toy and
// GroupItem_RoomToy.
const char* kPlaces[kCategories] = {"Bed", "Sofa", "Window", "Picture", "Clock", "Plant", "Toy"};

// Adds to the scene fixture the paths of the room's parts and the presses a child would make.
// Tests open the scene first, and wait for the menu before they tap a category.
class RoomDecor : public dogtest::DogScene {
protected:
    RoomDecor() : DogScene("roomdecor", "roomdecor") {}

    DecoreRoomManager* manager = nullptr;

    bool Open() {
        if (!Load("RoomDecor")) return false;
        // Fetched again on each Open(), since a relaunch brings a new scene and the pointer from
        // the old one must not be used.
        manager = DecoreRoomManager::instance.Get();
        return manager != nullptr;
    }
    bool Shown(const std::string& path) const {
        engine::Object* o = Find(path);
        // A hidden parent makes this false too, and so does a path that does not exist. Anything
        // inside a panel therefore reads as not shown while the panel is closed.
        return o && o->ActiveInHierarchy();
    }
    std::string Place(int k) const { return std::string("Room/") + kPlaces[k]; }
    // The variant a place shows; -1 for none, -2 for more than one.
    int Shows(int k) const {
        auto* g = Get<GroupItemController>(Place(k));
        int shown = -1;
        // The first active variant sets its index; a second turns the result to -2, and further
        // ones leave it there. With variants 1 and 3 active the value goes -1, 1, -2.
        for (size_t i = 0; i < g->listItem.size(); ++i)
            if (g->listItem[i]->ActiveSelf()) shown = shown == -1 ? int(i) : -2;
        return shown;
    }
    std::string Panel(int k) const { return "Canvas/PanelRail/Panel" + std::to_string(k); }
    std::string Choice(int k, int id) const { return Panel(k) + "/List/Choice" + std::to_string(id); }
    std::string Category(int k) const { return "Canvas/MenuRail/Menu/Content/Category" + std::to_string(k); }
    // The menu shows the first four categories at its top and the last four
    // at its bottom; it is scrolled as a swipe would before the press.
    void TapCategory(int k) {
        // Category 3 is in view at both ends, since the top shows 0 to 3 and the bottom 3 to 6; it
        // is pressed from the top.
        Get<engine::ScrollView>("Canvas/MenuRail/Menu")->SetVerticalNormalizedPosition(k <= 3 ? 1.0f : 0.0f);
        // One frame between scrolling and tapping, so that the button's position is read after the
        // menu has moved.
        Frames(1);
        finger->Tap(At(Category(k)));
    }
    // Until the menu is in and has scrolled to its top (the first category shows).
    void WaitForMenu() { Run(7); }
    // Starts with a press on the category, which toggles: with that panel already open it would
    // close it and the choice would be missed. In that case tap the choice directly.
    void Choose(int k, int id) {
        TapCategory(k);
        Run(0.7f);
        finger->Tap(At(Choice(k, id)));
        Run(0.2f);
    }
    bool CharacterCheers() const { return Get<NVC>("Walk/Character")->chaychay != 0; }
    void StartAds() {
        auto* ads = World().CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
        // The ad has to be ready before a locked choice is pressed, so this waits up to 3 s for
        // it.
        ASSERT_TRUE(RunUntil([&] { return ads->CheckRewardReady(); }, 3));
    }
    std::vector<engine::Object*> Marked() {
        // Keeps the order in which NextTouch gives the items; the tests look at the first one.
        std::vector<engine::Object*> out;
        for (const auto& r : toolkit::NextTouch::Ready(World())) out.push_back(r.item);
        return out;
    }
};

TEST_F(RoomDecor, LoadsAsAnEmptyRoomWithEveryPanelHidden) {
    ASSERT_TRUE(Open()) << Problems();
    EXPECT_EQ(Problems(), "");
    ASSERT_EQ(manager->panelSubMenu.size(), size_t(kCategories));
    std::set<std::string> keys, groups;
    for (int k = 0; k < kCategories; ++k) {
        SCOPED_TRACE(kPlaces[k]);
        engine::Object* list = Find(Panel(k) + "/List");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->ChildCount(), 4);
        for (int i = 0; i < list->ChildCount(); ++i) {
            auto* choice = list->Child(i)->GetComponent<SubItem>();
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->id, i);
            // insert gives second = false for a key already in the set. Two choices sharing a
            // reward key would be unlocked together.
            EXPECT_TRUE(keys.insert(choice->RewardKey()).second) << choice->RewardKey() << " twice";
        }
        // Compares the components themselves: the category's number has to lead to the group under
        // the place of the same number, or a choice would furnish another place.
        ASSERT_EQ(manager->GroupOf(k), Get<GroupItemController>(Place(k)));
        EXPECT_TRUE(groups.insert(manager->GroupOf(k)->GroupName).second);
        EXPECT_EQ(manager->GroupOf(k)->listItem.size(), 4u);
        EXPECT_FALSE(Shown(Panel(k)));
        EXPECT_EQ(Shows(k), -1);
        EXPECT_TRUE(Shown(Place(k) + "/Empty"));
    }
    EXPECT_FALSE(manager->Furnished());
    EXPECT_EQ(logs.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(RoomDecor, TheCharacterWalksInGreetsAndWalksOnWhileTheMenuComesIn) {
    ASSERT_TRUE(Open()) << Problems();
    engine::Object* mc = Find("Walk/Character");
    engine::Object* menu = Find("Canvas/MenuRail/Menu");
    const engine::Vec2 start = mc->LocalPosition().XY();
    // Spot and character share the parent Walk, so their local positions can be compared directly.
    const engine::Vec2 spot = Find("Walk/Spot")->LocalPosition().XY();
    const float menuStart = menu->LocalPosition().x;
    auto* scroll = menu->GetComponent<engine::ScrollView>();
    ASSERT_NE(scroll, nullptr);

    // Stops just short of 3 s, when the walk begins; with the greeting at 4 s, the walk in takes
    // about one second.
    Run(2.95f);
    EXPECT_TRUE(Near(mc->LocalPosition().XY(), start)) << "still waiting off stage";
    ASSERT_TRUE(RunUntil([&] { return Count("roomdecor_hello@Loa2") == 1; }, 1.5f));
    EXPECT_NEAR(Now(), 4.0, 0.05) << "the greeting when it arrives";
    EXPECT_TRUE(Near(mc->LocalPosition().XY(), spot));
    EXPECT_TRUE(Traced("stage 1 greeting"));
    EXPECT_EQ(Get<engine::Skeleton>("Walk/Character")->CurrentAnimation(), "wave");

    // The wait is computed from the clock, so the run ends at 4.9 s however long the steps before
    // it took. The later waits work the same way.
    Run(4.9f - float(Now()));
    // Compared exactly, because the menu must not have moved at all yet.
    EXPECT_EQ(menu->LocalPosition().x, menuStart) << "the menu waits 2 s after the walk began";
    Run(5.55f - float(Now()));
    EXPECT_NEAR(menu->LocalPosition().x, DecoreRoomManager::kMenuX, 0.01);
    Run(6.8f - float(Now()));
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 0.01) << "scrolled bottom to top";

    // Busy presses meanwhile do not hold the walk back.
    TapCategory(2);
    // Arrival at 4 s plus five seconds at the spot makes 9 s, so at 8.95 s the character has to be
    // standing still.
    Run(8.95f - float(Now()));
    EXPECT_TRUE(Near(mc->LocalPosition().XY(), spot)) << "five seconds at its spot";
    Run(11.1f - float(Now()));
    EXPECT_NEAR(mc->LocalPosition().x, DecoreRoomManager::kWalkOffX, 0.01);
    EXPECT_TRUE(Shown("Walk/Character")) << "it stays at the side of the room";
}

// Presses on the categories, from a fresh scene: which panels show once the
// slides have settled, and how often the switch sound played. A panel shows
// exactly while it is the open one, whatever the pace of the presses.
TEST_F(RoomDecor, CategoryPressesToggleAndSwitchPanels) {
    struct Press {
        int category;
        float then; // seconds before the next press
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        int shown; // the one panel that shows; -1: none
        int switchSounds;
    };
    // Category 0 is the current one in a fresh scene, so opening it plays no switch sound, while
    // moving to another category plays one. The path 1, 2, 1 changes category three times and
    // gives three sounds. A press soon after an opening press does not close the panel, but a
    // press during closing opens it again.
    const Case cases[] = {
        {"first press on 0 opens it", {{0, 0.7f}}, 0, 0},
        {"first press on another opens that one", {{3, 0.7f}}, 3, 1},
        {"pressing the open one closes it", {{0, 0.7f}, {0, 0.7f}}, -1, 0},
        {"and again reopens it", {{0, 0.7f}, {0, 0.7f}, {0, 0.7f}}, 0, 0},
        {"closed and at once reopened", {{1, 0.7f}, {1, 0.15f}, {1, 0.7f}}, 1, 1},
        {"a double press opens once", {{4, 0.1f}, {4, 0.7f}}, 4, 1},
        {"a double press on the current closed one", {{0, 0.1f}, {0, 0.7f}}, 0, 0},
        {"a double press on the open one", {{5, 0.7f}, {5, 0.1f}, {5, 0.7f}}, 5, 1},
        {"quick there and back", {{1, 0.2f}, {2, 0.2f}, {1, 0.7f}}, 1, 3},
        {"switch while closing", {{2, 0.7f}, {2, 0.2f}, {6, 0.7f}}, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh scene: the current category is carried from press to press and
        // would shift the number of sounds in the next case.
        Relaunch();
        ASSERT_TRUE(Open()) << Problems();
        WaitForMenu();
        // The count before the presses is subtracted below, so sounds from earlier cases or the
        // entrance do not matter.
        const int sounds = Count("roomdecor_whoosh@Loa1");
        for (const Press& p : c.presses) {
            TapCategory(p.category);
            Run(p.then);
        }
        // One more second after the last press, so that slides still under way have ended before
        // the panels are checked.
        Run(1);
        for (int k = 0; k < kCategories; ++k) {
            EXPECT_EQ(Shown(Panel(k)), k == c.shown) << "panel " << k;
        }
        EXPECT_EQ(manager->isShow, c.shown >= 0);
        if (c.shown >= 0) {
            EXPECT_EQ(manager->curMainItemID, c.shown);
            // An open panel rests at x = 0, so one that stopped halfway fails even though it is
            // shown.
            EXPECT_NEAR(Find(Panel(c.shown))->LocalPosition().x, 0, 0.01);
        }
        EXPECT_EQ(Count("roomdecor_whoosh@Loa1") - sounds, c.switchSounds);
    }
    // Categories run from 0 to 6; a number outside that range is reported in the log. This uses
    // the scene left by the last case.
    manager->MainItemClick(9);
    EXPECT_TRUE(logs.Contains("no category 9"));
}

TEST_F(RoomDecor, AFreeChoiceFurnishesItsPlaceWithASparkleASoundAndACheer) {
    ASSERT_TRUE(Open()) << Problems();
    WaitForMenu();
    Choose(6, 1);
    EXPECT_EQ(Shows(6), 1);
    EXPECT_FALSE(Shown(Place(6) + "/Empty"));
    EXPECT_EQ(engine::Prefs().GetInt("GroupItem_RoomToy", -1), 1);
    EXPECT_EQ(Count("roomdecor_place@Loa1"), 1);
    EXPECT_NE(World().Find("Sparkle"), nullptr);
    EXPECT_TRUE(CharacterCheers());
    EXPECT_TRUE(Traced("stage 4 choice"));
    // The panel is still open from Choose, so the choice is tapped directly.
    finger->Tap(At(Choice(6, 3)));
    EXPECT_EQ(Shows(6), 3) << "another choice replaces it";
    EXPECT_EQ(engine::Prefs().GetInt("GroupItem_RoomToy", -1), 3);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Shows(k), -1) << "the other places stay empty";
}

TEST_F(RoomDecor, ALockedChoiceOpensThroughTheAdAndARelaunchFindsTheRoomFurnished) {
    ASSERT_TRUE(Open()) << Problems();
    StartAds();
    WaitForMenu();
    Choose(0, 2);
    // Checked before the ad can end: the press alone must not furnish the place.
    EXPECT_EQ(Shows(0), -1) << "locked until the ad has been watched";
    ASSERT_TRUE(RunUntil([&] { return Shows(0) == 2; }, 10));
    // The unlock is stored under the choice's own key, made of the place's name and the choice's
    // number, apart from the key that holds the chosen variant.
    EXPECT_EQ(engine::Prefs().GetInt("RoomBed2", 0), 1);
    EXPECT_FALSE(Shown(Choice(0, 2) + "/Badge"));
    // Choices 3 and 1 furnish without an ad; together with the bed they leave three places to be
    // found after the relaunch.
    Choose(2, 3);
    Choose(5, 1);

    Relaunch();
    ASSERT_TRUE(Open()) << Problems();
    // Checked without waiting for the menu, because stored choices have to show as soon as the
    // scene is open.
    EXPECT_EQ(Shows(0), 2) << "furnished from the first frame";
    EXPECT_EQ(Shows(2), 3);
    EXPECT_EQ(Shows(5), 1);
    EXPECT_FALSE(Shown(Place(0) + "/Empty"));
    EXPECT_TRUE(Shown(Place(1) + "/Empty"));
    EXPECT_EQ(Shows(1), -1);
    WaitForMenu();
    // The panel has to be open for the badge checks: in a closed one both would read as not shown.
    // Choice 0, never unlocked here, confirms that badges do show.
    TapCategory(0);
    Run(0.7f);
    EXPECT_FALSE(Shown(Choice(0, 2) + "/Badge")) << "unlocked for good";
    EXPECT_TRUE(Shown(Choice(0, 0) + "/Badge"));
}

TEST_F(RoomDecor, TheMarksLeadToAnEmptyPlaceAndTheLastOneCelebrates) {
    ASSERT_TRUE(Open()) << Problems();
    WaitForMenu();
    auto marked = Marked();
    ASSERT_FALSE(marked.empty());
    EXPECT_EQ(marked.front(), Find(Category(0)));

    TapCategory(1);
    Run(0.7f);
    marked = Marked();
    ASSERT_FALSE(marked.empty());
    // Choice 1 comes first and not choice 0, because the mark leads to a choice that needs no ad.
    EXPECT_EQ(marked.front(), Find(Choice(1, 1))) << "the open panel's free choice";
    finger->Tap(At(Choice(1, 1)));
    Run(0.2f);
    marked = Marked();
    ASSERT_FALSE(marked.empty());
    EXPECT_EQ(marked.front(), Find(Category(0))) << "filled: on to an empty place";

    // Place 1 is already filled, so the other six are enough to complete the room. Each turn opens
    // a different panel, which keeps Choose from closing one.
    for (int k = 0; k < kCategories; ++k)
        if (k != 1) Choose(k, 3);
    EXPECT_TRUE(manager->Furnished());
    EXPECT_TRUE(Traced("stage 5 furnished"));
    EXPECT_EQ(Count("roomdecor_cheer@Loa1"), 1);
    marked = Marked();
    ASSERT_FALSE(marked.empty());
    EXPECT_EQ(marked.front(), Find("Canvas/Next")) << "the way on";
    // Changes place 3 from variant 3 to variant 1 in a room that is already complete; the cheer
    // count has to stay at 1.
    Choose(3, 1);
    EXPECT_EQ(Count("roomdecor_cheer@Loa1"), 1) << "the room celebrates once";
}

TEST_F(RoomDecor, StoredValuesThatCannotBeReadLeaveTheirPlacesEmpty) {
    // Written before the scene opens, since the places are furnished from these values during
    // loading.
    engine::Prefs().SetString("GroupItem_RoomBed", "big");
    engine::Prefs().SetInt("GroupItem_RoomToy", 42);
    engine::Prefs().SetInt("GroupItem_RoomClock", -3);
    engine::Prefs().SetString("RoomSofa2", "yes");
    ASSERT_TRUE(Open()) << Problems();
    EXPECT_EQ(Shows(0), -1);
    EXPECT_TRUE(Shown(Place(0) + "/Empty"));
    EXPECT_TRUE(logs.Contains("GroupItem_RoomBed does not hold a number"));
    // The group has four variants, so 42 is held to index 3. A negative number such as the clock's
    // -3 counts as no choice instead.
    EXPECT_EQ(Shows(6), 3) << "past the last: the last";
    EXPECT_EQ(engine::Prefs().GetInt("GroupItem_RoomToy", -1), 42) << "not rewritten by showing it";
    EXPECT_EQ(Shows(4), -1);
    WaitForMenu();
    TapCategory(1);
    Run(0.7f);
    // The panel was opened first, so the badge's state can be seen at all.
    EXPECT_TRUE(Shown(Choice(1, 2) + "/Badge")) << "a reward key that is not a number: still locked";
    finger->Tap(At(Choice(1, 1)));
    EXPECT_EQ(Shows(1), 1) << "the room still plays";
}

TEST_F(RoomDecor, TheControllerIsGoneWithItsScene) {
    ASSERT_TRUE(Open()) << Problems();
    World().Destroy(&manager->GetObject());
    // Two frames let the destruction take effect. The fixture's manager pointer must not be used
    // after this; the static instance is what is checked.
    Frames(2);
    EXPECT_EQ(DecoreRoomManager::instance.Get(), nullptr);
}

} // namespace
