// The dog dressing scene ("DogDecode") loaded from the content: the category
// menu and its panels, choices that dress the dog and are stored, a locked
// choice unlocked through the stand-in rewarded ad, a relaunch that finds the
// outfit again, and stored values that cannot be read.
#include <set>

#include "games/dog/dog_care_manager.h"
#include "platform/anim/skeleton.h"
#include "platform/prefs/prefs.h"
#include "services/intergrate_max.h"
#include "tests/games/dog/dog_scene_fixture.h"
#include "toolkit/choice/group_item_controller.h"
#include "toolkit/choice/sub_item.h"

namespace dogtest {
namespace {

const char* kHat = "Dog/Head/root/neck/head/Hat";
const char* kGlasses = "Dog/Head/root/neck/head/Glasses";

// Tests open the scene, let the menu arrive, then tap. Simulated time passes through Run and
// RunUntil, so the waits between taps belong to what is tested.
class DogDecode : public DogScene {
protected:
    DogCareManager* manager = nullptr;

    // Fails both when the scene does not load and when it loads without its controller. The
    // pointer comes from the scene loaded at that moment, so a test that relaunches and still
    // needs it fetches it again.
    bool Open() {
        if (!Load("DogDecode")) return false;
        manager = DogCareManager::instance.Get();
        return manager != nullptr;
    }
    // A path that finds nothing counts as not shown, so a false result alone does not prove that
    // the object exists.
    bool Shown(const std::string& path) const {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // The variant of a group that shows; -1 for none, -2 for more than one.
    int Worn(const std::string& group) const {
        auto* g = Get<GroupItemController>(group);
        // The second active variant turns a real index into -2, and a third leaves it there: with
        // 1 and 3 active, worn goes -1, 1, -2. ActiveSelf ignores hidden parents, so only the
        // variant's own switch counts.
        int worn = -1;
        for (size_t i = 0; i < g->listItem.size(); ++i)
            if (g->listItem[i]->ActiveSelf()) worn = worn == -1 ? int(i) : -2;
        return worn;
    }
    std::string Panel(int i) const { return "Canvas/Panels/Panel" + std::to_string(i); }
    std::string Choice(int panel, int id) const { return Panel(panel) + "/List/Choice" + std::to_string(id); }
    void TapCategory(int id) { finger->Tap(At("Canvas/Menu/Content/Category" + std::to_string(id))); }
    // Either happy animation is accepted, so no test depends on which one a tap picks.
    bool DogHappy() const {
        const std::string a = Get<engine::Skeleton>("Dog/Head")->CurrentAnimation();
        return a == "dau_vuive" || a == "dau_vuive2";
    }
    // Has to run before a locked choice is tapped. A failed ASSERT leaves only this helper; the
    // calling test carries on with the failure recorded.
    void StartAds() {
        auto* ads = World().CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
        ASSERT_TRUE(RunUntil([&] { return ads->CheckRewardReady(); }, 3));
    }
};

TEST_F(DogDecode, LoadsWithoutAProblemAndEveryPanelHasItsChoices) {
    ASSERT_TRUE(Open()) << Problems();
    EXPECT_EQ(Problems(), "");
    ASSERT_EQ(manager->panelSubMenu.size(), 3u);
    // An unlock is stored under the reward key, so two choices sharing one would open together.
    // The set spans the three panels, not one panel at a time.
    std::set<std::string> keys;
    for (int p = 0; p < 3; ++p) {
        engine::Object* list = Find(Panel(p) + "/List");
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->ChildCount(); ++i) {
            auto* choice = list->Child(i)->GetComponent<SubItem>();
            ASSERT_NE(choice, nullptr);
            // The id has to equal the position in the list, because the tests expect choice n to
            // put on variant n.
            EXPECT_EQ(choice->id, i);
            EXPECT_TRUE(keys.insert(choice->RewardKey()).second) << choice->RewardKey() << " twice";
        }
        EXPECT_FALSE(Shown(Panel(p)));
    }
    EXPECT_EQ(Worn(kHat), -1);
    EXPECT_EQ(logs.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(DogDecode, TheMenuComesInAfterTwoSeconds) {
    ASSERT_TRUE(Open()) << Problems();
    const float startX = Find("Canvas/Menu")->LocalPosition().x;
    // 1.9 s is just short of the menu's start, so x must still be exactly equal. The next 0.7 s
    // makes 2.6 s, by which time menu and dog must both have arrived.
    Run(1.9f);
    EXPECT_EQ(Find("Canvas/Menu")->LocalPosition().x, startX);
    Run(0.7f);
    EXPECT_NEAR(Find("Canvas/Menu")->LocalPosition().x, Find("Canvas/MenuPlace")->LocalPosition().x, 0.01);
    EXPECT_TRUE(Near(Find("Dog")->LocalPosition().XY(), Find("DogSpot")->LocalPosition().XY()));
}

// Taps on the categories, from a fresh scene: which panels show at the end,
// and how often the switch sound played.
TEST_F(DogDecode, CategoryTapsToggleTheCurrentPanelAndSwitchWithASound) {
    struct Case {
        std::vector<int> taps;
        float between; // seconds between two taps
        std::vector<bool> shown;
        int switchSounds;
    };
    // A sound belongs to a change of category, not to a tap. Taps 1, 2, 1 go from 0 to 1, to 2 and
    // back to 1, which makes three sounds; taps 0, 0 stay on category 0 and make none.
    const Case cases[] = {
        {{0}, 0.7f, {true, false, false}, 0},          // category 0 is current and hidden: it shows
        {{1}, 0.7f, {false, true, false}, 1},          // another one: 0 goes (it was hidden), 1 comes
        {{0, 0}, 0.7f, {false, false, false}, 0},      // a second tap hides it
        {{0, 0, 0}, 0.1f, {true, false, false}, 0},    // hidden and shown again at once: no late hide
        {{1, 2}, 0.7f, {false, false, true}, 2},
        {{1, 2, 1}, 0.2f, {false, true, false}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.taps));
        Relaunch();
        ASSERT_TRUE(Load("DogDecode")) << Problems();
        manager = DogCareManager::instance.Get();
        Run(2.8f);
        // Counted after the scene has settled and subtracted later, so only sounds from this
        // case's taps are compared.
        const int sounds = Count("dog_whoosh@Loa1");
        for (int id : c.taps) {
            TapCategory(id);
            EXPECT_TRUE(DogHappy()) << "after every tap";
            Run(c.between);
        }
        // Lets the last slide finish; before that a leaving panel could still be active and an
        // arriving one not yet at x = 0.
        Run(1);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(Shown(Panel(p)), c.shown[size_t(p)]) << "panel " << p;
            if (c.shown[size_t(p)]) {
                EXPECT_NEAR(Find(Panel(p))->LocalPosition().x, 0, 0.01);
            }
        }
        EXPECT_EQ(Count("dog_whoosh@Loa1") - sounds, c.switchSounds);
    }
    // An id past the three categories must end in a log message, not in an access outside the
    // list.
    manager->MainItemClick(7);
    EXPECT_TRUE(logs.Contains("no category 7"));
}

TEST_F(DogDecode, AFreeChoiceDressesTheDogAtOnceAndIsStored) {
    ASSERT_TRUE(Open()) << Problems();
    Run(2.8f);
    TapCategory(0);
    Run(0.7f);
    finger->Tap(At(Choice(0, 1)));
    EXPECT_EQ(Worn(kHat), 1);
    // The default of -1 keeps a missing entry apart from a stored variant 0.
    EXPECT_EQ(engine::Prefs().GetInt("GroupItem_DogHat", -1), 1);
    EXPECT_EQ(Count("dog_press@Loa1"), 1);
    EXPECT_TRUE(DogHappy());
    EXPECT_NE(World().Find("Sparkle"), nullptr) << "a little effect";
    finger->Tap(At(Choice(0, 3)));
    EXPECT_EQ(Worn(kHat), 3);
    EXPECT_EQ(engine::Prefs().GetInt("GroupItem_DogHat", -1), 3);
    // The badge marks a choice that is still locked: dressing the dog with free choices must not
    // open choice 0.
    EXPECT_TRUE(Shown(Choice(0, 0) + "/Badge"));
    EXPECT_FALSE(Shown(Choice(0, 1) + "/Badge"));
}

TEST_F(DogDecode, ALockedChoiceOpensThroughTheAdAndARelaunchFindsTheOutfit) {
    ASSERT_TRUE(Open()) << Problems();
    StartAds();
    Run(2.8f);
    TapCategory(1);
    Run(0.7f);
    finger->Tap(At(Choice(1, 0)));
    EXPECT_EQ(Worn(kGlasses), -1) << "locked until the ad has been watched";
    // Polls because the ad takes time; the glasses appear only once the reward has come.
    ASSERT_TRUE(RunUntil([&] { return Worn(kGlasses) == 0; }, 10));
    EXPECT_EQ(engine::Prefs().GetInt("DogGlasses0", 0), 1);
    EXPECT_FALSE(Shown(Choice(1, 0) + "/Badge"));
    TapCategory(0);
    Run(0.7f);
    finger->Tap(At(Choice(0, 3)));

    Relaunch();
    ASSERT_TRUE(Load("DogDecode")) << Problems();
    // Checked before any Run, to show that the outfit is put on by a delayed step and not by
    // loading.
    EXPECT_EQ(Worn(kGlasses), -1);
    Run(1.1f);
    EXPECT_EQ(Worn(kGlasses), 0) << "the stored outfit, a second after the start";
    EXPECT_EQ(Worn(kHat), 3);
    Run(1.8f);
    TapCategory(1);
    Run(0.7f);
    EXPECT_FALSE(Shown(Choice(1, 0) + "/Badge")) << "unlocked for good";
    // Choice 2 of the same panel keeps its badge, so the unlock was stored for one choice and not
    // for the panel.
    EXPECT_TRUE(Shown(Choice(1, 2) + "/Badge"));
}

TEST_F(DogDecode, StoredValuesThatCannotBeReadLeaveTheDogAsTheSceneMadeIt) {
    // Written before Open, since the scene reads them after it starts. The four values cover text
    // instead of a number, an index too high, a negative index and a reward key holding text.
    engine::Prefs().SetString("GroupItem_DogHat", "crown");
    engine::Prefs().SetInt("GroupItem_DogGlasses", 42);
    engine::Prefs().SetInt("GroupItem_DogCollar", -3);
    engine::Prefs().SetString("DogHat2", "yes");
    ASSERT_TRUE(Open()) << Problems();
    Run(1.2f);
    EXPECT_EQ(Worn(kHat), -1);
    EXPECT_TRUE(logs.Contains("GroupItem_DogHat does not hold a number"));
    // 42 is brought down to the last index, 3, while the negative collar value below puts nothing
    // on.
    EXPECT_EQ(Worn(kGlasses), 3) << "past the last: the last";
    EXPECT_EQ(engine::Prefs().GetInt("GroupItem_DogGlasses", -1), 42) << "not rewritten by showing it";
    EXPECT_EQ(Worn("Dog/Collar"), -1);
    Run(1.6f);
    TapCategory(0);
    Run(0.7f);
    EXPECT_TRUE(Shown(Choice(0, 2) + "/Badge")) << "a reward key that is not a number: still locked";
    EXPECT_TRUE(logs.Contains("DogHat2 does not hold a number"));
}

} // namespace
} // namespace dogtest
