/*
 * Presses BaseButton in a small world with simulated ads and checks when it fires, when it asks
 * for a rewarded ad and what an unlock leaves behind. A button with a badge starts locked: its
 * press goes to the ad, and a reward hides the badge, shows the present, raises the unlock event
 * and saves 1 under the button's key. Later presses then fire the action. The tests add their
 * callback first, run a frame so the button can start, and press after that.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/prefs/prefs.h"
#include "services/intergrate_max.h"
#include "tests/services/controllers/services_world.h"
#include "toolkit/base_button/base_button.h"

using namespace engine;
using servicestest::ServicesWorld;

namespace {

// The preference key of the buttons built here. Two buttons made in different runs share it, which
// is how the second finds the unlock of the first.
const char* kKey = "RewardHat";

struct Button {
    BaseButton* button = nullptr;
    Object* badge = nullptr;
    Object* present = nullptr;               // what the unlock gives
    // Held through a shared pointer because MakeButton returns the struct by value while the
    // event's callback lives on; both copies of the pointer see the same count. The fired counter
    // can be a plain int, since the tests capture it in the struct they finally hold.
    std::shared_ptr<int> unlocks = std::make_shared<int>(0);
    int fired = 0;
};

// A button with (or without) a reward badge; its action counts presses.
Button MakeButton(ServicesWorld& w, bool withBadge) {
    Button b;
    w.world->BeginConstruction();
    Object* o = w.world->CreateObject("HatButton");
    b.button = o->AddComponent<BaseButton>();
    b.button->keySave = kKey;
    if (withBadge) {
        b.badge = w.world->CreateObject("Video", o);
        b.button->video = b.badge;
        b.present = w.world->CreateObject("Present");
        b.button->unlocked = b.present;
        b.button->unlockedEvent.Add([unlocks = b.unlocks] { ++*unlocks; });
    }
    w.world->EndConstruction();
    return b;
}

// Waits until a rewarded ad is ready, so that a press which shows no ad cannot be blamed on
// loading. The wait has a limit, and passing it fails the test without stopping it.
IntergrateMAX* StartAds(ServicesWorld& w) {
    auto* ads = w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
    EXPECT_TRUE(w.RunUntil([&] { return ads->CheckRewardReady(); }, 3));
    return ads;
}

void Press(ServicesWorld& w, Button& b) {
    b.button->ButtonClick();
    w.RunFor(0.12f); // the bounce
}

} // namespace

TEST(BaseButton, AButtonWithoutBadgeFiresOnEveryPressAndNeverAsksForAnAd) {
    ServicesWorld w;
    // An ad is ready on purpose: the count of 0 shows at the end then follows from the missing
    // badge.
    StartAds(w);
    Button b = MakeButton(w, false);
    b.button->completedAnimCallback.Add([&] { ++b.fired; });
    w.Frames(1);
    Press(w, b);
    Press(w, b);
    EXPECT_EQ(b.fired, 2);
    EXPECT_EQ(w.Ads().Count("show", AdFormat::Rewarded), 0);
}

// How each rewarded outcome leaves a locked button.
TEST(BaseButton, OnlyARewardUnlocks) {
    // The last row keeps the reward behaviour but sets the fill rate to 0, so it shows that
    // without an ad there is no reward either.
    struct Case {
        const char* name;
        RewardBehaviour behaviour;
        double fillRate;
        bool unlocked;
    };
    for (Case c : {Case{"watched to the reward", RewardBehaviour::Reward, 1, true},
                   Case{"closed early", RewardBehaviour::CloseEarly, 1, false},
                   Case{"failed to display", RewardBehaviour::FailToShow, 1, false},
                   Case{"no ad to show", RewardBehaviour::Reward, 0, false}}) {
        ServicesWorld w;
        w.ads.reward = c.behaviour;
        w.ads.fillRate = c.fillRate;
        // The ad behaviour has to be in place before the controller is created and begins to load.
        // StartAds is not used because its wait for a ready reward would fail in the row without
        // ads.
        w.Ads().Configure(w.ads);
        w.world->CreateObject("IntergrateMAX")->AddComponent<IntergrateMAX>();
        w.RunFor(1);
        Button b = MakeButton(w, true);
        b.button->completedAnimCallback.Add([&] { ++b.fired; });
        w.Frames(1);
        ASSERT_TRUE(b.badge->ActiveSelf()) << c.name;
        // MakeButton never hides the present, so the button itself has done it by the end of its
        // first frame.
        EXPECT_FALSE(b.present->ActiveSelf()) << c.name;
        Press(w, b);
        w.RunFor(8); // the ad runs its course
        EXPECT_EQ(b.fired, 0) << c.name << ": the press that asked for the ad fires nothing";
        EXPECT_EQ(b.badge->ActiveSelf(), !c.unlocked) << c.name;
        EXPECT_EQ(b.present->ActiveSelf(), c.unlocked) << c.name << ": what it unlocks shows at once";
        EXPECT_EQ(*b.unlocks, c.unlocked ? 1 : 0) << c.name;
        EXPECT_EQ(Prefs().GetInt(kKey, 0), c.unlocked ? 1 : 0) << c.name;
        // In the locked rows this press meets the badge again and must still not fire the action.
        Press(w, b);
        EXPECT_EQ(b.fired, c.unlocked ? 1 : 0) << c.name << ": the next press";
    }
}

TEST(BaseButton, AnUnlockedButtonStaysUnlockedInTheNextRun) {
    ServicesWorld w;
    StartAds(w);
    Button b = MakeButton(w, true);
    b.button->completedAnimCallback.Add([] {});
    w.Frames(1);
    Press(w, b);
    w.RunFor(8);
    ASSERT_EQ(Prefs().GetInt(kKey, 0), 1);

    // The saved preference outlives the relaunch, while the button has to be built anew.
    w.Relaunch();
    Button again = MakeButton(w, true);
    again.button->completedAnimCallback.Add([&] { ++again.fired; });
    w.Frames(1);
    EXPECT_FALSE(again.badge->ActiveSelf());
    EXPECT_TRUE(again.present->ActiveSelf());
    // A saved unlock restores what is shown but does not raise the unlock event again, so anything
    // given by that event is given once.
    EXPECT_EQ(*again.unlocks, 0);
    EXPECT_EQ(again.button->idLockBt, 1);
    Press(w, again);
    EXPECT_EQ(again.fired, 1);
    // The first run did show an ad, so a count of 0 also tells that counting starts afresh with
    // the relaunch.
    EXPECT_EQ(w.Ads().Count("show", AdFormat::Rewarded), 0);
}

TEST(BaseButton, ASecondPressInsideTheBounceIsIgnored) {
    ServicesWorld w;
    Button b = MakeButton(w, false);
    b.button->completedAnimCallback.Add([&] { ++b.fired; });
    // A scale other than 1 shows that the bounce is relative: 110 % of 2 is 2.2, and it must
    // return to 2 and not to 1.
    b.button->GetObject().SetLocalScale({2, 2, 1});
    w.Frames(1);
    b.button->ButtonClick();
    w.Frames(2);
    EXPECT_GT(b.button->GetObject().LocalScale().x, 2.15f) << "near the top of the bounce (110 %)";
    EXPECT_LE(b.button->GetObject().LocalScale().x, 2.2f + 1e-4f);
    // Two frames in, the bounce is still running. A press accepted here would fire a second time
    // or take the enlarged scale as the one to return to.
    b.button->ButtonClick();
    w.RunFor(0.1f);
    EXPECT_EQ(b.fired, 1);
    EXPECT_EQ(b.button->GetObject().LocalScale(), (Vec3{2, 2, 1})) << "back to the scale it had";
    EXPECT_FALSE(b.button->isAnimRun);
}

TEST(BaseButton, WithoutAnAdControllerALockedButtonStaysLocked) {
    ServicesWorld w;
    Button b = MakeButton(w, true);
    b.button->completedAnimCallback.Add([&] { ++b.fired; });
    w.Frames(1);
    // No ad controller was created, so the press has nobody to ask and must leave the badge in
    // place.
    Press(w, b);
    EXPECT_TRUE(b.badge->ActiveSelf());
    EXPECT_EQ(b.fired, 0);
}

// The child watched the ad: the unlock is kept even though the button's
// scene went meanwhile.
TEST(BaseButton, TheUnlockIsKeptWhenTheButtonGoesDuringTheAd) {
    ServicesWorld w;
    StartAds(w);
    Button b = MakeButton(w, true);
    b.button->completedAnimCallback.Add([] {});
    w.Frames(1);
    Press(w, b);
    // Destroyed while the ad is still running. The reward arrives later, so saving it must not
    // depend on the button, and the preference is the one thing left to check.
    w.world->Destroy(&b.button->GetObject());
    w.RunFor(8);
    EXPECT_EQ(Prefs().GetInt(kKey, 0), 1);
}
