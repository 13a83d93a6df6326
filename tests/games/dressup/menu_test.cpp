// The wardrobe menu: its entry, one bar shown whatever the presses, the
// 0.3 s hold after a change, the camera zoom that settles, the sparkle; and
// the item buttons' requests.
#include "games/dressup/item_menu.h"
#include "platform/tween/tween.h"
#include "tests/games/dressup/dressup_fixture.h"
#include "toolkit/base_button/base_button.h"

namespace dressuptest {
namespace {

// Adds up the bars' own active flags instead of asking the menu, so a test can set this count
// against ShownBar() and catch a second bar left on.
int ShownBars(const MenuThayDo& m) {
    int n = 0;
    for (auto& b : m.barSelect) n += b->ActiveSelf();
    return n;
}

TEST_F(DressupTest, MenuSlidesInWithTheFirstBar) {
    MenuThayDo* m = MakeMenu();
    // Bar 2 stands for whatever the scene left switched on. The first frame has to put it away and
    // show bar 0, or ShownBars would count two.
    m->barSelect[2]->SetActive(true);
    Frame();
    EXPECT_EQ(m->ShownBar(), 0);
    EXPECT_EQ(ShownBars(*m), 1);
    Run(MenuThayDo::kEntrySeconds);
    EXPECT_EQ(m->barMenu->LocalPosition(), m->posShowMenu->LocalPosition());
    EXPECT_EQ(m->barSelect[0]->LocalPosition(), m->posShowBar->LocalPosition());
}

TEST_F(DressupTest, EveryRowOfPressesLeavesOneBarShownAndArrived) {
    // Each press is a pair: the seconds to wait before it, then the bar index. In "there and back
    // within the hold" bar 0 is pressed 0.1 s after bar 1, inside the 0.3 s hold, so it is dropped
    // and bar 1 stays. With waits of 0.31 s each press counts.
    struct Case { const char* name; std::vector<std::pair<float, int>> presses; int shown; };
    const Case cases[] = {
        {"a bar", {{1.2f, 2}}, 2},
        {"the shown bar again", {{1.2f, 0}}, 0},
        {"during the entry slide", {{0.2f, 1}}, 1},
        {"there and back", {{1.2f, 1}, {0.35f, 0}}, 0},
        {"there and back within the hold", {{1.2f, 1}, {0.1f, 0}}, 1},
        {"three quick ones", {{1.2f, 1}, {0.31f, 2}, {0.31f, 1}}, 1},
        {"not a bar", {{1.2f, 9}, {0.4f, -1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a new scene and menu, so neither the shown bar nor a running hold carries
        // over from the row before.
        world.UnloadScene(world.ActiveScene());
        Frame();
        world.CreateScene("scene");
        MenuThayDo* m = MakeMenu();
        Frame();
        for (auto [wait, bar] : c.presses) {
            Run(wait);
            m->SelectBar(bar);
        }
        Run(3);
        EXPECT_EQ(ShownBars(*m), 1);
        EXPECT_EQ(m->ShownBar(), c.shown);
        EXPECT_TRUE(m->barSelect[size_t(c.shown)]->ActiveSelf());
        EXPECT_EQ(m->barSelect[size_t(c.shown)]->LocalPosition().x, m->posShowBar->LocalPosition().x);
        EXPECT_FALSE(m->MoveBar) << "the slide has ended";
    }
}

TEST_F(DressupTest, SecondBarChangeWithinTheHoldIsIgnored) {
    MenuThayDo* m = MakeMenu();
    Frame();
    m->SelectBar(1);
    // With a hold of 0.3 s the presses on bar 2 come 0.25 s and 0.35 s after the change. The
    // second one works only if the ignored press did not start the hold anew.
    Run(MenuThayDo::kBlockSeconds - 0.05f);
    m->SelectBar(2);
    EXPECT_EQ(m->ShownBar(), 1);
    Run(0.1f);
    m->SelectBar(2);
    EXPECT_EQ(m->ShownBar(), 2);
}

TEST_F(DressupTest, FaceBarsZoomOnTheFaceAndTheZoomSettles) {
    struct Case { int bar; float size, y; int heightTweens; };
    // The rows run in order on one menu, so heightTweens depends on the row before: bar 3 moves
    // the camera to the face (1), bar 4 finds it there (0), bar 1 moves it back (1), bar 2 finds
    // it there (0).
    const Case cases[] = {{3, 1, 0.86f, 1}, {4, 1, 0.86f, 0}, {1, 2.4f, 0, 1}, {2, 2.4f, 0, 0}};
    MenuThayDo* m = MakeMenu();
    Frame();
    Run(1.5f);
    EXPECT_EQ(camera->orthographicSize, 2.4f) << "the whole character at start";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        m->SelectBar(c.bar);
        Frames(5);
        // Kill returns how many tweens it ended on the camera's object, which is the number wanted
        // here. It is called five frames after the press, while a height tween would still be
        // running.
        EXPECT_EQ(engine::Tween::Kill(&camera->GetObject(), true), c.heightTweens)
            << "one tween of the camera's height per change, not one a frame";
        Run(3);
        EXPECT_EQ(camera->orthographicSize, c.size);
        EXPECT_FLOAT_EQ(camera->GetObject().Position().y, c.y);
        Run(0.5f);
    }
    // A long frame (a stall) lands on the target instead of overshooting it.
    m->SelectBar(3);
    world.Step(0.6f);
    EXPECT_EQ(camera->orthographicSize, 1);
}

TEST_F(DressupTest, SparkleGoesWhereTheItemIs) {
    MenuThayDo* m = MakeMenu();
    Frame();
    m->InsEffect(2, -1);
    Frame();
    ASSERT_EQ(Sparkles(), 1);
    EXPECT_EQ(world.Find("Sparkle")->Position(), (Vec3{2, -1, 0}));
}

TEST_F(DressupTest, ItemButtonsRequestByNameUpTheirParents) {
    NVC* c = MakeCharacter();
    Frame();
    Object* group = world.CreateObject("Group", &c->GetObject());
    Object* button = world.CreateObject("Button");
    auto* item = button->AddComponent<ItemMenu>();
    item->objectCallback = group; // the character is a parent of it
    item->funcCallback = "ChonKinh";
    item->id = 2;
    Frame();
    item->Pressed();
    EXPECT_EQ(c->Worn(NVC::Group::Glasses), 2);
    // A repeated ChonKinh with id 2 would take the glasses off, so the unchanged 2 below shows
    // that the unknown name ran no choice at all.
    item->funcCallback = "NoSuchChoice"; // ignored
    item->Pressed();
    EXPECT_EQ(c->Worn(NVC::Group::Glasses), 2);

    // Behind a reward lock, the press itself does nothing; the lock calls ItemClick.
    Object* locked = world.CreateObject("Locked");
    locked->AddComponent<BaseButton>();
    auto* lockedItem = locked->AddComponent<ItemMenu>();
    lockedItem->objectCallback = &c->GetObject();
    lockedItem->funcCallback = "ChonTui";
    lockedItem->id = 1;
    Frame();
    lockedItem->Pressed();
    EXPECT_EQ(c->Worn(NVC::Group::Bag), NVC::kNone);
    engine::SendTo(*locked, "ItemClick");
    EXPECT_EQ(c->Worn(NVC::Group::Bag), 1);
}

} // namespace
} // namespace dressuptest
