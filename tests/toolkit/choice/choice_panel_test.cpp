// The choice panels of the dressing and decoration scenes on a small world
// built in code: a panel of choice buttons (SubItem) forwarding to a group
// of variants (GroupItemController) through UIGroupItem, with the stored
// choices, the reward locks through the local ad stand-in, and broken
// stored values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/anim_problems.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/prefs/prefs.h"
#include "services/intergrate_max.h"
#include "tests/services/controllers/services_world.h"
#include "toolkit/choice/choice_reaction.h"
#include "toolkit/choice/group_item_controller.h"
#include "toolkit/choice/sub_item.h"
#include "toolkit/choice/ui_group_item.h"

namespace {

// A scene controller that notes each choice with what the group showed then.
class Watcher : public engine::Component, public ChoiceReaction {
    ENGINE_COMPONENT(Watcher, engine::Component)
public:
    GroupItemController* group = nullptr;
    std::vector<std::pair<int, int>> heard; // (id, the group's choice at that moment)
    // Asks the group at the moment of the call, so the pair shows whether the group had changed
    // before the watcher heard of it. -2 marks a watcher without a group and cannot be taken for a
    // real id.
    void ChoiceMade(int id) override { heard.emplace_back(id, group ? group->SelectedID() : -2); }
};

} // namespace

ENGINE_DEFINE_COMPONENT(Watcher)
void Watcher::Describe(engine::TypeBuilder<Watcher>&) {}

namespace {

using engine::Object;
using engine::Prefs;
using servicestest::ServicesWorld;

// The preference key under which the group stores its choice: "GroupItem_" followed by its
// GroupName, which Build sets to "Hat".
constexpr const char* kGroup = "GroupItem_Hat";

// The controller has both triggers but no transitions, so nothing uses a trigger up: once set it
// stays set, and the tests can read it with GetBool.
engine::ControllerRef HatAnimations() {
    engine::AnimProblems problems;
    auto c = engine::AnimatorController::ReadText(
        R"({"parameters": [{"name": "Changle", "type": "trigger"}, {"name": "Normal", "type": "trigger"}],
            "defaultState": "Idle", "states": [{"name": "Idle", "clip": {"duration": 1}}]})",
        problems);
    EXPECT_TRUE(problems.Empty());
    return c;
}

// The dog's hat group with `variants` hats, and a panel of five buttons
// (ids 0..4) wired to it, the way the dressing scene is built.
struct Panel {
    GroupItemController* hats = nullptr;
    std::vector<Object*> variants;
    Object* effectAt = nullptr;
    UIGroupItem* panel = nullptr;
    // Position and id are the same, so buttons[2] is the choice with id 2.
    std::vector<SubItem*> buttons;
    Watcher* watcher = nullptr;
    engine::Animator* animator = nullptr;

    // Returns the index of the one active variant, or -1 when none is active. Two or more give
    // -99, which matches no expected value, so a group that forgets to hide the old hat fails the
    // test.
    int Shown() const {
        int shown = -1, count = 0;
        for (size_t i = 0; i < variants.size(); ++i)
            if (variants[i]->ActiveSelf()) shown = int(i), ++count;
        return count > 1 ? -99 : shown;
    }
    // The lock badge of a choice: active while the choice still waits for its ad.
    Object* Badge(int id) const { return buttons[size_t(id)]->reward.Get(); }
};

// Makes three variants by default but always five buttons, so ids 3 and 4 can be pressed though
// the group has nothing to show for them. All objects are wired between BeginConstruction and
// EndConstruction, so that the components wake with their fields filled in and not halfway
// through.
Panel Build(engine::World& w, int variants = 3) {
    Panel p;
    w.BeginConstruction();
    Object* dog = w.CreateObject("Dog");
    Object* hat = w.CreateObject("Hat", dog);
    p.effectAt = w.CreateObject("EffectPoint", hat);
    // Moved away from the origin, so a sparkle that appeared at a default position would not match
    // this point.
    p.effectAt->SetLocalPosition({0.5f, 2, 0});
    for (int i = 0; i < variants; ++i) {
        Object* v = w.CreateObject("Hat" + std::to_string(i), hat);
        // All variants start hidden, so Shown() is -1 until the group turns one on.
        v->SetActive(false);
        p.variants.push_back(v);
    }
    p.animator = hat->AddComponent<engine::Animator>();
    p.animator->SetController(HatAnimations());
    p.hats = hat->AddComponent<GroupItemController>();
    p.hats->GroupName = "Hat";
    for (Object* v : p.variants) p.hats->listItem.emplace_back(v);
    auto effect = std::make_unique<Object>("Sparkle");
    p.hats->effectPB = std::make_shared<engine::Template>("Sparkle", std::move(effect));

    Object* canvas = w.CreateObject("Menu");
    Object* list = w.CreateObject("List", canvas);
    for (int id = 0; id < 5; ++id) {
        Object* b = w.CreateObject("Choice" + std::to_string(id), list);
        auto* s = b->AddComponent<SubItem>();
        // Name and id together form the key of the unlock: "DogHat" and 2 give "DogHat2".
        s->itemName = "DogHat";
        s->id = id;
        s->reward = w.CreateObject("Badge", b);
        p.buttons.push_back(s);
    }
    p.panel = canvas->AddComponent<UIGroupItem>();
    // The panel is not handed its buttons one by one; it gets the object they all hang under.
    p.panel->getFromParent = true;
    p.panel->parent = list;
    p.panel->ObjectCall = hat;
    // The receiver is reached by message name, so this text must match one that the group answers
    // to. A later test changes it to see a message that finds no one.
    p.panel->Message = "ChangleItem";
    p.watcher = w.CreateObject("Manager")->AddComponent<Watcher>();
    p.watcher->group = p.hats;
    w.EndConstruction();
    return p;
}

// Waits until a rewarded ad is ready, so that a press right afterwards can show one. Use it only
// where an ad is expected to load, as a timeout fails the test.
IntergrateMAX* StartAds(ServicesWorld& s) {
    auto* ads = s.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    EXPECT_TRUE(s.RunUntil([&] { return ads->CheckRewardReady(); }, 3));
    return ads;
}

// With nothing stored, 1 and 3 are free while 0 and 4 are locked. Only a stored 1 opens an even
// choice: 2 leaves it locked, and so does text, which is also logged. Each case gets a world of
// its own, with the preference written before the panel is built.
TEST(ChoicePanel, OddChoicesAreFreeEvenOnesWaitForTheirUnlock) {
    struct Case {
        int id;
        const char* stored; // the unlock key's value before the scene opens; nullptr: never written
        bool locked;
    };
    for (Case c : {Case{3, nullptr, false}, Case{1, nullptr, false}, Case{4, nullptr, true}, Case{0, nullptr, true},
                   Case{4, "1", false}, Case{2, "2", true}, Case{2, "text", true}}) {
        SCOPED_TRACE(std::to_string(c.id) + " stored " + (c.stored ? c.stored : "nothing"));
        ServicesWorld s;
        engine::LogCapture logs;
        const std::string key = "DogHat" + std::to_string(c.id);
        // "text" is only a marker of the table; what gets stored is the string "yes". Other values
        // are stored as numbers.
        if (c.stored && std::string(c.stored) == "text") Prefs().SetString(key, "yes");
        else if (c.stored) Prefs().SetInt(key, std::stoi(c.stored));
        Panel p = Build(*s.world);
        s.Frames(1);
        EXPECT_EQ(p.Badge(c.id)->ActiveSelf(), c.locked);
        p.buttons[size_t(c.id)]->ItemCLick();
        s.Frames(1);
        // Id 3 is free but has no variant, so nothing is shown; the same goes for id 4 once
        // unlocked. The watcher still hears both, since it is told of any choice that passes the
        // lock, even one the group refuses.
        EXPECT_EQ(p.Shown(), c.locked || c.id > 2 ? -1 : c.id) << "(there is no variant 3 or 4: refused)";
        EXPECT_EQ(p.watcher->heard.size(), c.locked ? 0u : 1u);
        if (c.stored && std::string(c.stored) == "text") {
            EXPECT_TRUE(logs.Contains(key + " does not hold a number"));
        }
    }
}

// Button 2 suits this test because it is even, hence locked at first, and has a variant that can
// be seen once chosen. Only the case watched to the reward may store the unlock, hide the badge,
// show the hat and store the choice; the other three must leave all of it untouched.
TEST(ChoicePanel, OnlyAWatchedAdUnlocksAndTheChoiceFollowsAtOnce) {
    struct Case {
        const char* name;
        engine::RewardBehaviour behaviour;
        double fillRate;
        bool unlocked;
    };
    for (Case c : {Case{"watched to the reward", engine::RewardBehaviour::Reward, 1, true},
                   Case{"closed early", engine::RewardBehaviour::CloseEarly, 1, false},
                   Case{"failed to display", engine::RewardBehaviour::FailToShow, 1, false},
                   Case{"no ad to show", engine::RewardBehaviour::Reward, 0, false}}) {
        SCOPED_TRACE(c.name);
        ServicesWorld s;
        s.ads.reward = c.behaviour;
        s.ads.fillRate = c.fillRate;
        // The behaviour is set before the ad component exists, so its first load already follows
        // it.
        s.Ads().Configure(s.ads);
        s.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
        // A plain wait instead of StartAds, because in the case with a fill rate of 0 no ad ever
        // becomes ready.
        s.RunFor(1);
        Panel p = Build(*s.world);
        s.Frames(1);
        p.buttons[2]->ItemCLick();
        // Long enough for the ad to run and close and for the reward to arrive without a second
        // press.
        s.RunFor(8);
        EXPECT_EQ(Prefs().GetInt("DogHat2", 0), c.unlocked ? 1 : 0);
        EXPECT_EQ(p.Badge(2)->ActiveSelf(), !c.unlocked);
        EXPECT_EQ(p.Shown(), c.unlocked ? 2 : -1);
        EXPECT_EQ(Prefs().GetInt(kGroup, -1), c.unlocked ? 2 : -1);
        if (c.unlocked) EXPECT_EQ(p.watcher->heard, (std::vector<std::pair<int, int>>{{2, 2}}));
        else EXPECT_TRUE(p.watcher->heard.empty());
    }
}

// The unlock and the choice part ways here: the unlock belongs to the player and is kept, while
// the choice needs a group that is gone by then.
TEST(ChoicePanel, ARewardAfterTheSceneClosedKeepsTheUnlockAndTouchesNothing) {
    ServicesWorld s;
    StartAds(s);
    Panel p = Build(*s.world);
    s.Frames(1);
    p.buttons[4]->ItemCLick();
    s.RunFor(1); // the ad is showing
    // Removes the group, the panel with the pressed button, and the watcher, but leaves the ad
    // component, so the reward still comes in with its button gone.
    for (const char* root : {"Dog", "Menu", "Manager"}) s.world->Destroy(s.world->Find(root));
    s.RunFor(8);
    EXPECT_EQ(Prefs().GetInt("DogHat4", 0), 1) << "the child watched the ad";
    EXPECT_EQ(Prefs().GetInt(kGroup, -1), -1) << "nothing chosen in a closed scene";
    // A new run on the same preferences: the badge of choice 4 must start hidden from the stored
    // unlock alone.
    s.Relaunch();
    Panel again = Build(*s.world);
    s.Frames(1);
    EXPECT_FALSE(again.Badge(4)->ActiveSelf());
}

// Follows one press all the way: button 1 is free, the panel sends the id to both receivers, and
// each stores it under its own key. The group also sets its trigger and places the effect at
// EffectPoint.
TEST(ChoicePanel, AChoiceReachesTheGroupThroughThePanelAndIsStored) {
    ServicesWorld s;
    Panel p = Build(*s.world);
    Object* second = s.world->CreateObject("Preview");
    auto* mirror = second->AddComponent<GroupItemController>();
    mirror->GroupName = "HatMirror";
    for (int i = 0; i < 3; ++i) mirror->listItem.emplace_back(s.world->CreateObject("M" + std::to_string(i), second));
    p.panel->isDupe = true;
    p.panel->ObjectCallDupe = second;
    p.panel->MessageDupe = "ChangleItem";
    s.Frames(1);

    p.buttons[1]->ItemCLick();
    EXPECT_EQ(p.Shown(), 1);
    EXPECT_EQ(Prefs().GetInt(kGroup, -1), 1);
    EXPECT_EQ(Prefs().GetInt("GroupItem_HatMirror", -1), 1) << "the second receiver";
    EXPECT_TRUE(p.animator->GetBool("Changle"));
    Object* sparkle = s.world->Find("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->Position().XY(), p.effectAt->Position().XY());
    EXPECT_EQ(p.watcher->heard, (std::vector<std::pair<int, int>>{{1, 1}})) << "after the group changed";

    p.panel->InitEvent(); // connecting again does not double the choice
    // Odd, therefore free, so it gets past the lock. If the second InitEvent had connected the
    // buttons twice, the watcher would have heard three choices in all, not two.
    p.buttons[3]->ItemCLick();
    EXPECT_EQ(p.watcher->heard.size(), 2u);
    EXPECT_EQ(Prefs().GetInt(kGroup, -1), 1) << "choice 3 is no variant: refused, nothing stored";
}

// Button 1 is free, so here it is the unknown message, not a lock, that keeps the hat from
// showing.
TEST(ChoicePanel, APanelWithoutReceiverSaysSoAndResetReachesTheGroupOnce) {
    ServicesWorld s;
    engine::LogCapture logs;
    Panel p = Build(*s.world);
    s.Frames(1);
    p.panel->Message = "Wear";
    p.buttons[1]->ItemCLick();
    EXPECT_TRUE(logs.Contains("nothing answers \"Wear\""));
    EXPECT_EQ(p.Shown(), -1);

    // A receiver above the panel would hand the reset back to it.
    p.panel->ObjectCall = &p.panel->GetObject();
    // The panel is its own receiver now, so this call has to come back instead of passing the
    // reset round in circles. The send after it, with the hat as receiver again, must still reach
    // the animator.
    engine::SendUpwards(p.panel->GetObject(), "ResetAnim");
    p.panel->ObjectCall = &p.hats->GetObject();
    engine::SendUpwards(p.panel->GetObject(), "ResetAnim");
    EXPECT_TRUE(p.animator->GetBool("Normal"));
}

// A stored 9 shows the last of the three variants, index 2, while -7 and text show none. In no
// case may the preview write its corrected value back: after showing 2, the store must still hold
// 9.
TEST(ChoicePanel, APreviewShowsTheStoredChoiceWithoutChangingIt) {
    struct Case {
        const char* name;
        int stored;           // -1: nothing stored
        bool storedAsText;
        int shown;
    };
    for (Case c : {Case{"nothing stored", -1, false, -1}, Case{"a choice", 1, false, 1},
                   Case{"beyond the last variant", 9, false, 2}, Case{"not a number", 0, true, -1},
                   Case{"a negative number", -7, false, -1}}) {
        SCOPED_TRACE(c.name);
        ServicesWorld s;
        if (c.storedAsText) Prefs().SetString(kGroup, "hat");
        else if (c.stored != -1) Prefs().SetInt(kGroup, c.stored);
        Panel p = Build(*s.world);
        s.Frames(1);
        p.hats->ActivePreview();
        EXPECT_EQ(p.Shown(), c.shown);
        // The text case is left out because its stored value cannot be compared as a number.
        if (!c.storedAsText) {
            EXPECT_EQ(Prefs().GetInt(kGroup, -1), c.stored) << "the stored choice is left as it was";
        }
    }
}

} // namespace
