// The menus and the buttons that move between scenes.
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/render/canvas.h"
#include "platform/render/scroll_view.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_button.h"
#include "platform/render/ui_image.h"
#include "platform/render/ui_layout.h"
#include "platform/render/ui_rect.h"
#include "platform/prefs/prefs.h"
#include "shell/bt_setting.h"
#include "shell/bt_volumm.h"
#include "shell/con_troller_sound.h"
#include "shell/home_buttons.h"
#include "shell/loading.h"
#include "shell/mode_manager.h"
#include "shell/play.h"
#include "shell/save_ultil.h"
#include "shell/scoll_helper.h"
#include "shell/select.h"
#include "shell/shell_services.h"
#include "tests/shell/shell_test_support.h"

using shelltest::ShellWorld;

namespace {

// Each test starts in a scene called "menu", and the builders stand for the scenes its buttons may
// open. A name without a builder fails to load with "no such scene", so a test that waits for a
// scene needs that scene listed here.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder captures name by value because it runs long after this loop has ended.
        for (std::string name : {"home", "select", "SceneRemote", "KitChen", "laudryroom"})
            w.scenes.builders[name] = [name](engine::World& world) { world.CreateObject(name + "Root"); };
        w.world.CreateScene("menu");
    }
    // Runs frames until the active scene is name, at most `within` seconds; the time it took.
    double TimeUntilScene(const std::string& name, float within = 3) {
        // A timeout gives -1, which lies outside the tolerance around each expected time, so
        // EXPECT_NEAR fails instead of passing on a scene that never came.
        double t0 = w.Now();
        if (!w.RunUntil([&] { return w.ActiveScene() == name; }, within)) return -1;
        return w.Now() - t0;
    }
    // The image goes on before the button, and callers reach the object through GetObject() to put
    // the shell component under test beside both.
    engine::UiButton* Button(const std::string& name) {
        engine::Object* o = w.world.CreateObject(name);
        o->AddComponent<engine::UiImage>();
        return o->AddComponent<engine::UiButton>();
    }

    ShellWorld w;
};

// Both presses come in the same frame. The first sets Khoa, and the scene still arrives 0.3 s
// later, give or take two frames at 60 per second.
TEST_F(MenuTest, PlayOpensTheListOnceHoweverOftenItIsPressed) {
    w.world.BeginConstruction();
    engine::UiButton* button = Button("Play");
    auto* play = button->GetObject().AddComponent<Play>();
    w.world.EndConstruction();
    w.Frames(1);
    button->Click();
    button->Click();
    EXPECT_TRUE(play->Khoa);
    EXPECT_NEAR(TimeUntilScene("select"), 0.3, 2.0 / 60);
}

TEST_F(MenuTest, HomeButtonsOpenTheirMenuAfterTheirPress) {
    int resets = 0, bannerHides = 0;
    // Both callbacks refer to counters local to this test, while ShellServices is static.
    // ShellWorld calls ShellServices::Clear when it is built and again when it is destroyed.
    ShellServices::AddLoadingReset([&] { ++resets; });
    ShellServices::hideBanner = [&] { ++bannerHides; };
    w.world.BeginConstruction();
    auto* homeLv = Button("HomeLv")->GetObject().AddComponent<HomeLv>();
    w.world.EndConstruction();
    w.Frames(1);
    homeLv->click();
    // The second press falls inside the 0.2 s wait and must not run the loading resets again, so
    // the count stays at 1.
    homeLv->click();
    EXPECT_EQ(resets, 1);
    EXPECT_NEAR(TimeUntilScene("select"), 0.2, 2.0 / 60);
    EXPECT_EQ(bannerHides, 1);

    w.world.BeginConstruction();
    // This half runs in "select", the scene the first half has just opened, so reaching "home"
    // proves a second change of scene.
    auto* homeSelect = Button("HomeSelect")->GetObject().AddComponent<HomeSelect>();
    w.world.EndConstruction();
    w.Frames(1);
    homeSelect->click();
    EXPECT_NEAR(TimeUntilScene("home"), 0.2, 2.0 / 60);
}

// A click sets Loading::nameLv at once but shows the overlay only after a delay. The overlay here
// carries no Loading component, so the test sees the name and the switch of objects while KitChen
// stays the active scene, as the second half needs.
TEST_F(MenuTest, NextGoesToTheNextModeOrToItsOwnScene) {
    std::vector<std::string> reported;
    ShellServices::nextMode = [&](const std::string& n) { reported.push_back(n); };
    w.world.CreateScene("KitChen");
    engine::Object* overlay = w.world.CreateObject("Overlay");
    overlay->SetActive(false);
    engine::Object* bg = w.world.CreateObject("Background");
    w.world.BeginConstruction();
    auto* next = Button("Next")->GetObject().AddComponent<Btnext>();
    next->ten = "FarmScene";
    next->thanhLoad = overlay;
    next->currentBg = {bg};
    w.world.EndConstruction();
    w.Frames(1);

    // No ModeManager in the run: its own scene.
    next->click();
    EXPECT_EQ(Loading::nameLv, "FarmScene");
    // The two waits bracket the 0.2 s delay: the overlay is still hidden at 0.17 s and shown at
    // 0.22 s, when the background has gone.
    w.RunFor(0.17f);
    EXPECT_FALSE(overlay->ActiveSelf());
    w.RunFor(0.05f);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_FALSE(bg->ActiveSelf());
    EXPECT_EQ(reported, std::vector<std::string>{"FarmScene"});

    // With one, the scene after the active one.
    auto* modes = w.world.CreateObject("Modes")->AddComponent<ModeManager>();
    // The active scene KitChen is the first entry, so the next one is laudryroom. The second
    // button leaves ten unset, which means the name can only have come from this list.
    modes->NextMode = {"KitChen", "laudryroom"};
    w.world.BeginConstruction();
    auto* again = Button("Next2")->GetObject().AddComponent<Btnext>();
    w.world.EndConstruction();
    w.Frames(1);
    again->click();
    EXPECT_EQ(Loading::nameLv, "laudryroom");
}

// The name of the active scene is stored by the click itself, and the overlay follows about two
// seconds later: hidden at 1.95 s, shown at 2.05 s.
TEST_F(MenuTest, ReplayReloadsTheActiveSceneThroughTheOverlay) {
    w.world.CreateScene("KitChen");
    engine::Object* overlay = w.world.CreateObject("Overlay");
    auto* loading = overlay->AddComponent<Loading>();
    overlay->SetActive(false);
    w.world.BeginConstruction();
    auto* replay = Button("Replay")->GetObject().AddComponent<ReplayButton>();
    replay->loading = loading;
    w.world.EndConstruction();
    w.Frames(1);
    replay->OnClick();
    EXPECT_EQ(Loading::nameLv, "KitChen");
    w.RunFor(1.95f);
    EXPECT_FALSE(overlay->ActiveSelf());
    w.RunFor(0.1f);
    EXPECT_TRUE(overlay->ActiveSelf());
}

TEST_F(MenuTest, ActivityButtonsPopInOneByOneThenTakePresses) {
    auto* sound = w.world.CreateObject("Sound")->AddComponent<ConTrollerSound>();
    sound->loa1 = w.world.CreateObject("Loa1")->AddComponent<engine::AudioPlayer>();
    // Only "pop", at index 6, gets a clip in the library. The six names before it just fill the
    // places that put it at that index.
    sound->game = {"p0", "p1", "p2", "p3", "p4", "p5", "pop"};
    // 441 samples at 44100 per second last 0.01 s, far less than the 0.3 s between two buttons.
    w.world.GetSystem<engine::AudioSystem>()->Clips().Add(engine::MakePcmClip("pop", 44100, std::vector<float>(441)));
    w.world.BeginConstruction();
    auto* select = w.world.CreateObject("Select")->AddComponent<Select>();
    std::vector<engine::UiButton*> buttons;
    for (int k = 0; k < 6; ++k) {
        engine::UiButton* b = Button("Activity" + std::to_string(k));
        // Buttons start at scale zero, so a scale above zero is what tells the loop below that a
        // button has begun to appear.
        b->GetObject().SetLocalScale(engine::Vec3{0, 0, 0});
        buttons.push_back(b);
        select->btPhog.emplace_back(&b->GetObject());
    }
    // An inactive button is passed over without using up a step: the fourth button comes at 1.2 s
    // and the sixth at 1.5 s, not 1.8 s.
    buttons[4]->GetObject().SetActive(false); // not offered in this build
    w.world.EndConstruction();
    w.Frames(1);
    for (auto* b : buttons) EXPECT_FALSE(b->IsInteractable());
    std::vector<double> popTimes;
    double t0 = w.Now();
    // The condition doubles as a sampler. It looks at the next button still awaited, notes the
    // time once that button has a size, and ends the run when each of the six has an entry. Index
    // 4 gets -1 straight away and the loop moves on to index 5 in the same call.
    w.RunUntil([&] {
        for (size_t k = popTimes.size(); k < buttons.size(); ++k) {
            if (k == 4) { popTimes.push_back(-1); continue; }
            if (buttons[k]->GetObject().LocalScale().x > 0) {
                popTimes.push_back(w.Now() - t0);
                // Shown means usable; the ones still to come are not.
                EXPECT_TRUE(buttons[k]->IsInteractable()) << k;
                // Index 4 is left out of this check, so after the fourth button nothing is asked
                // about the one that follows.
                if (k + 1 < buttons.size() && k + 1 != 4) EXPECT_FALSE(buttons[k + 1]->IsInteractable()) << k;
            }
            break;
        }
        return popTimes.size() == buttons.size();
    });
    // The tolerance of 2.5 frames is about 0.04 s, small against the 0.3 s step, so a button one
    // step early or late is caught.
    std::vector<double> expected = {0.3, 0.6, 0.9, 1.2, -1, 1.5};
    for (size_t k = 0; k < expected.size(); ++k)
        if (expected[k] > 0) EXPECT_NEAR(popTimes[k], expected[k], 2.5 / 60) << k;
    // Waiting a little more than one further step lets the sequence finish. By then even the
    // inactive button is interactable, though only the five active ones made a sound.
    w.RunFor(0.35f);
    for (auto* b : buttons) EXPECT_TRUE(b->IsInteractable());
    EXPECT_EQ(w.Started("Loa1").size(), 5u);
}

// The flag is still false when the component has just been added and turns true within one frame.
// The ScollHelper tests below use the same flag to choose between a first and a later visit.
TEST_F(MenuTest, TheFirstVisitIsRememberedAfterTheFirstFrame) {
    w.world.CreateObject("Select")->AddComponent<Select>();
    EXPECT_FALSE(SaveUltil::AutoShowPanel());
    w.Frames(1);
    EXPECT_TRUE(SaveUltil::AutoShowPanel());
}

TEST_F(MenuTest, TheMuteSwitchIsSharedByEveryMuteButtonOfTheRun) {
    engine::Sprite on = engine::Sprite::Emoji("🔊"), off = engine::Sprite::Emoji("🔇");
    // Both sprites are set before the first frame runs, and that frame is inside the helper, so
    // the image can be checked as soon as it returns.
    auto makeMute = [&](const std::string& name) {
        w.world.BeginConstruction();
        auto* mute = Button(name)->GetObject().AddComponent<BtVolumm>();
        mute->bat = on;
        mute->tat = off;
        w.world.EndConstruction();
        w.Frames(1);
        return mute;
    };
    BtVolumm* home = makeMute("MuteHome");
    EXPECT_EQ(home->GetObject().GetComponent<engine::UiImage>()->sprite, on);
    home->click();
    EXPECT_TRUE(engine::AudioSystem::Paused());
    EXPECT_EQ(home->GetObject().GetComponent<engine::UiImage>()->sprite, off);
    // Another scene's button shows the switch as it is.
    w.world.CreateScene("select");
    // Nobody has clicked this button yet. Its "off" sprite comes from the paused state, which is
    // static in AudioSystem and so outlasts the change of scene.
    BtVolumm* list = makeMute("MuteList");
    EXPECT_EQ(list->GetObject().GetComponent<engine::UiImage>()->sprite, off);
    EXPECT_TRUE(engine::AudioSystem::Paused());
    list->click();
    EXPECT_FALSE(engine::AudioSystem::Paused());
}

// bam() toggles: the first call sends the buttons out to their places, the second brings them
// back. The settings button is off while they travel, so a press cannot reverse a move halfway.
TEST_F(MenuTest, TheSettingsFanOpensAndFoldsWithOnlyTheVisibleButtonsLive) {
    w.world.BeginConstruction();
    engine::UiButton* settingsButton = Button("Settings");
    auto* fan = settingsButton->GetObject().AddComponent<BtSetting>();
    std::vector<engine::UiButton*> fanned;
    for (int i = 0; i < 2; ++i) {
        fanned.push_back(Button("Fan" + std::to_string(i)));
        engine::Object* place = w.world.CreateObject("Place" + std::to_string(i));
        // The places stand at x = 2 and x = 4. The buttons are given no position of their own,
        // which is why the second one is expected at 4 when open and at 0 when folded.
        place->SetPosition({float(i + 1) * 2, 0, 0});
        fan->bt.emplace_back(&fanned.back()->GetObject());
        fan->pos.emplace_back(place);
    }
    w.world.EndConstruction();
    w.Frames(1);
    EXPECT_FALSE(fanned[0]->IsInteractable());

    fan->bam(); // open
    EXPECT_FALSE(settingsButton->IsInteractable());
    // 0.22 s is enough for the whole move, and the settings button must be live again by then or
    // the fan could not be folded.
    w.RunFor(0.22f);
    EXPECT_NEAR(fanned[1]->GetObject().Position().x, 4, 1e-4);
    EXPECT_TRUE(settingsButton->IsInteractable());
    EXPECT_TRUE(fanned[0]->IsInteractable());

    fan->bam(); // fold
    w.RunFor(0.22f);
    EXPECT_NEAR(fanned[1]->GetObject().Position().x, 0, 1e-4);
    EXPECT_TRUE(settingsButton->IsInteractable());
    EXPECT_FALSE(fanned[0]->IsInteractable());
    EXPECT_FALSE(fanned[1]->IsInteractable());
}

// The list scroller, on a canvas: items are enlarged near the centre marker.
class ScollHelperTest : public MenuTest {
protected:
    // Called by each test rather than from SetUp, because some tests must set the stored flag and
    // ScollHelper's static fields before the helper exists. The marker hangs on the canvas beside
    // the list, so scrolling moves the items past it.
    void Build() {
        w.world.BeginConstruction();
        engine::Object* canvas = w.world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Object* view = w.world.CreateObject("List", canvas);
        // A view 1000 wide over content 3000 wide leaves 2000 to scroll, which the normalized
        // position maps to the range 0 to 1.
        view->AddComponent<engine::UiRect>()->size = {1000, 300};
        auto* scroll = view->AddComponent<engine::ScrollView>();
        scroll->horizontal = true;
        scroll->vertical = false;
        content = w.world.CreateObject("Content", view);
        auto* contentRect = content->AddComponent<engine::UiRect>();
        contentRect->size = {3000, 300};
        scroll->content = content;
        // A hundred canvas units make one unit of PlaceOf, so the last two items lie 1.39 and 1.41
        // from the first, one on each side of the limit.
        for (float x : {0.0f, 139.0f, 141.0f}) {
            engine::Object* item = w.world.CreateObject("Item" + std::to_string(int(x)), content);
            item->AddComponent<engine::UiRect>()->size = {100, 100};
            item->SetLocalPosition({x, 0, 0});
            items.push_back(item);
        }
        marker = w.world.CreateObject("Centre", canvas);
        marker->AddComponent<engine::UiRect>()->size = {10, 10};
        // The helper sits on the same object as the ScrollView, and the tests find the scroll view
        // through it.
        helper = view->AddComponent<ScollHelper>();
        helper->Content = content;
        helper->CenterCheck = marker;
        w.world.EndConstruction();
    }
    engine::Object* content = nullptr;
    engine::Object* marker = nullptr;
    // Build appends to this list but overwrites the other pointers, so a test that builds twice
    // must clear it first.
    std::vector<engine::Object*> items;
    ScollHelper* helper = nullptr;
};

TEST_F(ScollHelperTest, TheItemWithinDeltaOfTheCentreIsEnlarged) {
    Build();
    w.Frames(1);
    // Put the marker exactly on the first item, then move the content a little.
    engine::Vec2 first = ScollHelper::PlaceOf(*items[0]);
    engine::Vec2 markerAt = ScollHelper::PlaceOf(*marker);
    // The gap is measured in PlaceOf units and has to be multiplied by 100 to become a local
    // position on the canvas.
    marker->SetLocalPosition(marker->LocalPosition() + engine::Vec3((first - markerAt) * 100.0f));
    // The nudge is 0.00001 in PlaceOf units, far too small to carry either outer item across the
    // limit, where the margin is 0.01.
    content->SetLocalPosition(content->LocalPosition() + engine::Vec3{0.001f, 0, 0});
    // A last value the content cannot have had makes the next frame count as a movement, so the
    // scales are worked out again with the marker in its new place.
    helper->lastValue = -12345; // the content "moved"
    w.Frames(1);
    // The first two items get the same 1.09 although one is 1.39 away: the enlargement is a fixed
    // size, not a slope that fades with distance.
    EXPECT_FLOAT_EQ(items[0]->LocalScale().x, 1.09f);
    EXPECT_FLOAT_EQ(items[1]->LocalScale().x, 1.09f); // 1.39 units away
    EXPECT_FLOAT_EQ(items[2]->LocalScale().x, 1.0f);  // 1.41 units away
}

TEST_F(ScollHelperTest, TheFirstVisitEverScrollsFromTheRightEndAfterASecond) {
    Build();
    // The capture has to exist before the first frame, because that frame writes the "InitStart"
    // message.
    engine::LogCapture log;
    w.Frames(1);
    auto* scroll = helper->GetObject().GetComponent<engine::ScrollView>();
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4);
    EXPECT_TRUE(log.Contains("InitStart"));
    // The checks fall at about 0.9 s, 3.5 s and 6.1 s: still at the right end, somewhere on the
    // way, and arrived at the left end.
    w.RunFor(0.9f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4);
    w.RunFor(2.6f);
    float mid = scroll->HorizontalNormalizedPosition();
    EXPECT_GT(mid, 0.05f);
    EXPECT_LT(mid, 0.95f);
    w.RunFor(2.6f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-3);
}

// Cards that all fit in the view rest centred, on the first visit ever (after
// the opening scroll) as on the first visit of a later run.
TEST_F(ScollHelperTest, CardsThatFitInTheViewRestCentred) {
    for (bool firstEver : {true, false}) {
        // The stored flag picks the path: 0 plays the opening scroll, 1 is a later visit. isNext
        // is cleared as well, so no saved position is restored.
        engine::Prefs().SetInt("AutoShowPanel", firstEver ? 0 : 1);
        ScollHelper::isNext = false;
        items.clear();
        Build();
        auto* layout = content->AddComponent<engine::UiLayout>();
        layout->kind = engine::LayoutKind::Horizontal;
        // The padding takes 2200 of the 3000, so the cards span 1100 to 1900. At position 0.5 the
        // view shows 1000 to 2000, which leaves 100 free on either side.
        layout->paddingLeft = layout->paddingRight = 1100; // 800 of cards in a 1000 view
        w.Frames(1);
        auto* scroll = helper->GetObject().GetComponent<engine::ScrollView>();
        // Long enough for the opening scroll, which the test above finds finished after about 6.1
        // s.
        w.RunFor(6.2f);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-3) << firstEver;
        // The content's grandparent is the canvas, so this takes the view, the items and the
        // marker with it before the next round builds its own.
        w.world.Destroy(content->Parent()->Parent());
        w.Frames(1);
    }
}

TEST_F(ScollHelperTest, ALaterVisitGlidesBackToWhereTheChildLeftIt) {
    SaveUltil::MarkAutoShowPanel();
    // Both fields are static and stand for what an earlier visit left behind. They must be set
    // before Build, since the helper picks its target when it starts.
    ScollHelper::isNext = true;
    ScollHelper::saveScrollX = 0.6f;
    Build();
    w.Frames(1);
    auto* scroll = helper->GetObject().GetComponent<engine::ScrollView>();
    w.RunFor(5.1f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.6f, 1e-3);
}

} // namespace
