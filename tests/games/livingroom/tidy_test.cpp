// Tidying: the character brings the bin, four toys go into it, five things
// to their own places, and only both tasks together change the view.
#include <gtest/gtest.h>

#include "games/livingroom/living_room_manager.h"
#include "platform/core/log.h"
#include "platform/physics/contact_area.h"
#include "shell/shell_services.h"
#include "tests/games/livingroom/rooms_fixture.h"
#include "toolkit/next_touch.h"

namespace {

using roomstest::RoomScene;
const char* const kToys[] = {"TidyItems/Teddy", "TidyItems/Ball", "TidyItems/Car", "TidyItems/YoYo"};
const char* const kThings[] = {"Sach", "Giay", "Coc", "Mu", "Dongho"};

bool AreaOn(engine::Object* o) {
    auto* area = o ? o->GetComponent<engine::ContactArea>() : nullptr;
    return area && area->Enabled();
}

class Tidying : public RoomScene {
protected:
    void PutAllThings() {
        for (const char* t : kThings) {
            DragTo(std::string("TidyItems/") + t, std::string("TidyItems/Place") + t);
            testsupport::StepFor(game.world, 1.4f);
        }
    }
    void PutAllToys(float apart = 1.0f) {
        for (const char* toy : kToys) {
            DragTo(toy, "TidyItems/Bin");
            testsupport::StepFor(game.world, apart);
        }
    }
};

TEST_F(Tidying, TheCharacterBringsTheBinThenTheItemsWakeUp) {
    engine::Object* bin = Find("TidyItems/Bin");
    engine::Object* teddy = Find("TidyItems/Teddy");
    struct Moment {
        float at;
        bool binOpen, itemsOn, characterThere;
    };
    // The bin opens 0.5 s after it is sent for (0.8 s in), the items wake at
    // 3.8 s and the character leaves at 5.8 s.
    const Moment moments[] = {{1.2f, false, false, true}, {1.4f, true, false, true}, {3.7f, true, false, true},
                              {3.9f, true, true, true}, {5.7f, true, true, true}, {5.95f, true, true, false}};
    float now = 0;
    for (const Moment& m : moments) {
        testsupport::StepFor(game.world, m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(AreaOn(bin), m.binOpen);
        EXPECT_EQ(AreaOn(teddy), m.itemsOn);
        EXPECT_EQ(game.Find("Character") != nullptr, m.characterThere);
    }
    EXPECT_NEAR(bin->Position().y, ThungDungDo::kInPlace.y, 1e-3);
}

TEST_F(Tidying, NothingIsMarkedBeforeTheItemsWakeThenEveryItemIs) {
    testsupport::StepFor(game.world, 2);
    EXPECT_TRUE(toolkit::NextTouch::Ready(game.world).empty());
    UntilTidying();
    const auto ready = toolkit::NextTouch::Ready(game.world);
    ASSERT_EQ(ready.size(), 9u);
    EXPECT_EQ(ready[0].target, Find("TidyItems/Bin"));
    bool bookToShelf = false;
    for (const auto& r : ready) bookToShelf |= r.item == Find("TidyItems/Sach") && r.target == Find("TidyItems/PlaceSach");
    EXPECT_TRUE(bookToShelf);
}

TEST_F(Tidying, AToyArrivingWhileTheBinSwallowsAnotherFliesHome) {
    UntilTidying();
    DragTo(kToys[0], "TidyItems/Bin");
    // 0.3 s later the bin is still busy with the teddy: the ball is refused.
    const engine::Vec2 ballHome = At(kToys[1]);
    DragTo(kToys[1], "TidyItems/Bin");
    testsupport::StepFor(game.world, 1.5f);
    EXPECT_EQ(Bin()->count, 1);
    ASSERT_NE(game.Find(kToys[1]), nullptr);
    EXPECT_NEAR(At(kToys[1]).x, ballHome.x, 1e-3);
    EXPECT_NEAR(At(kToys[1]).y, ballHome.y, 1e-3);
    // Home again it can be taken.
    DragTo(kToys[1], "TidyItems/Bin");
    testsupport::StepFor(game.world, 1.0f);
    EXPECT_EQ(Bin()->count, 2);
    EXPECT_EQ(game.Find(kToys[1]), nullptr);
}

TEST_F(Tidying, AThingOnAnotherPlaceIsRefusedAndFliesHome) {
    UntilTidying();
    const engine::Vec2 home = At("TidyItems/Sach");
    DragTo("TidyItems/Sach", "TidyItems/PlaceGiay");
    testsupport::StepFor(game.world, 1.5f);
    EXPECT_NEAR(At("TidyItems/Sach").x, home.x, 1e-3);
    EXPECT_EQ(BoxViTriVat::tongsovat, 0);
    DragTo("TidyItems/Sach", "TidyItems/PlaceSach");
    testsupport::StepFor(game.world, 1.4f);
    EXPECT_EQ(BoxViTriVat::tongsovat, 1);
    EXPECT_NEAR(At("TidyItems/Sach").x, At("TidyItems/PlaceSach").x, 1e-3);
    // A placed thing stays: it cannot be picked again.
    DragTo("TidyItems/Sach", "TidyItems/PlaceGiay");
    EXPECT_NEAR(At("TidyItems/Sach").x, At("TidyItems/PlaceSach").x, 1e-3);
}

TEST_F(Tidying, TheSwitchNeedsBothTasksInEitherOrder) {
    for (bool toysFirst : {true, false}) {
        SCOPED_TRACE(toysFirst ? "toys first" : "things first");
        ASSERT_TRUE(game.Load(sceneName)) << game.Problems();
        BoxViTriVat::tongsovat = 0;
        UntilTidying();
        if (toysFirst) PutAllToys(); else PutAllThings();
        testsupport::StepFor(game.world, 1.5f);
        ASSERT_NE(Switch(), nullptr);
        EXPECT_EQ(Switch()->tinhtoan, 1);
        EXPECT_FALSE(Find("WindowView")->ActiveSelf());
        if (toysFirst) PutAllThings(); else PutAllToys();
        testsupport::StepFor(game.world, 1.2f);
        EXPECT_EQ(BoxViTriVat::tongsovat, 0) << "the count starts again after the fifth thing";
        testsupport::StepFor(game.world, 2.5f);
        EXPECT_TRUE(Find("WindowView")->ActiveSelf());
        EXPECT_EQ(game.Find("TidyItems"), nullptr);
        EXPECT_FALSE(Find("TidyRoom")->ActiveSelf());
        EXPECT_EQ(game.Find("Chuyenbuoc1"), nullptr);
    }
}

// The fourth toy close behind the third: each toy's own check used to look
// at the count a second after it and both saw 4, finishing the tidying
// twice (the window came before the things were placed).
TEST_F(Tidying, TwoToysInQuickSuccessionFinishTheBinOnce) {
    UntilTidying();
    for (int i = 0; i < 3; ++i) {
        DragTo(kToys[i], "TidyItems/Bin");
        testsupport::StepFor(game.world, i < 2 ? 1.0f : 0.55f);
    }
    // The third toy has just gone in (0.8 s after it arrived): the fourth now.
    DragTo(kToys[3], "TidyItems/Bin");
    testsupport::StepFor(game.world, 3);
    EXPECT_FALSE(Find("WindowView")->ActiveSelf()) << "the things are not in place yet";
    ASSERT_NE(game.Find("TidyItems/Bin"), nullptr);
    EXPECT_EQ(Bin()->count, 4);
    ASSERT_NE(Switch(), nullptr);
    EXPECT_EQ(Switch()->tinhtoan, 1);
}

TEST_F(Tidying, AFullBinTakesNoFifthToy) {
    UntilTidying();
    // A fifth toy of the same kind, as a room with one toy too many has.
    engine::Object* extra = game.world.Instantiate(*Find("TidyItems/Teddy"), Find("TidyItems/Teddy")->Parent());
    extra->SetName("Extra");
    extra->SetPosition({-6.5f, -1.0f, 0});
    testsupport::StepFrames(game.world, 2);
    PutAllToys(1.0f);
    testsupport::StepFor(game.world, 0.6f);
    // The bin leaves again; drag the fifth toy to where it goes.
    DragTo("TidyItems/Extra", Bin()->GetObject().Position().XY());
    testsupport::StepFor(game.world, 1.5f);
    ASSERT_NE(game.Find("TidyItems/Bin"), nullptr);
    EXPECT_EQ(Bin()->count, 4);
    EXPECT_NE(game.Find("TidyItems/Extra"), nullptr);
    ASSERT_NE(Switch(), nullptr);
    EXPECT_EQ(Switch()->tinhtoan, 1);
}

TEST_F(Tidying, AToyHeldAsTheRoomClosesGoesQuietly) {
    UntilTidying();
    finger.Down(At("TidyItems/Teddy"));
    finger.MoveTo(At("TidyItems/Teddy") + engine::Vec2{0.5f, 0.5f}, 0.1f);
    engine::LogCapture logs;
    game.world.Destroy(Find("TidyItems"));
    testsupport::StepFrames(game.world, 3);
    finger.Up();
    EXPECT_EQ(logs.CountAt(engine::LogLevel::Warning), 0) << (logs.Lines().empty() ? "" : logs.Lines()[0].text);
}

TEST_F(Tidying, LeavingThroughTheLoadingScreenStartsTheNextVisitAtZero) {
    UntilTidying();
    DragTo("TidyItems/Sach", "TidyItems/PlaceSach");
    DragTo("TidyItems/Giay", "TidyItems/PlaceGiay");
    testsupport::StepFor(game.world, 1.5f);
    EXPECT_EQ(BoxViTriVat::tongsovat, 2);
    ShellServices::RunLoadingResets();
    EXPECT_EQ(BoxViTriVat::tongsovat, 0);
}

// The switch of a visit that is over is never called: the static reads as
// gone once its scene is, and a switch that has not started yet is found.
TEST_F(Tidying, TheSwitchOfAnEarlierVisitIsNeverCalled) {
    Chuyenbuoc1* first = Switch();
    ASSERT_NE(first, nullptr);
    engine::Handle<Chuyenbuoc1> old = first;
    ASSERT_TRUE(game.Load(sceneName)) << game.Problems();
    EXPECT_FALSE(old);
    Find("Chuyenbuoc1")->SetActive(false);
    Chuyenbuoc1::buoc1.Reset();
    Chuyenbuoc1* now = Switch();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(&now->GetObject(), Find("Chuyenbuoc1"));
    now->Count();
    now->Count();
    EXPECT_TRUE(Find("Chuyenbuoc1")->ActiveSelf()) << "a switch told to run is shown to run";
}

} // namespace
