// The rating prompt: which launches open it, when, and what it opens.
#include <gtest/gtest.h>

#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/services/store.h"
#include "platform/services/store_dialog.h"
#include "platform/input/pointer_event.h"
#include "services/rating_controller.h"
#include "services/services_shell_types.h"

namespace {

// Preferences, store and run state are shared by the whole process, so they are reset around each
// test; the world is a member and therefore new for each one.
class RatingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UsePrefsInMemory();
        engine::Store::Get().Reset();
        ResetServicesShellRunState();
        world.MakeCurrent();
    }
    void TearDown() override {
        engine::Store::Get().Reset();
        ResetServicesShellRunState();
    }
    // "home" with its rating panel and another popup.
    RatingController* OpenHome() {
        // Each call is a new visit: panel and other are pointed at the new objects, so later
        // checks look at the latest home and not at an earlier one.
        world.CreateScene("home");
        world.BeginConstruction();
        panel = world.CreateObject("RatingPanel");
        other = world.CreateObject("MoreGames");
        auto* rating = world.CreateObject("Rating")->AddComponent<RatingController>();
        rating->uiPanel = panel;
        rating->popups = {other};
        rating->ratingLink = "https://store.example/mirel";
        // Closed before construction ends, so the controller starts with a hidden panel and a
        // later active one was opened by it. The other popup stays active, which lets a test see
        // it being closed.
        panel->SetActive(false);
        world.EndConstruction();
        return rating;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.9 s should be 114 frames, and a product just
        // below that would otherwise be cut to 113. Run(1.0f / 60) gives exactly one.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60);
    }

    engine::World world;
    engine::Object* panel = nullptr;
    engine::Object* other = nullptr;
};

TEST_F(RatingTest, OnlyTheFifthAndTenthLaunchOpenThePanelTwoSecondsIn) {
    for (int launch : {1, 4, 5, 6, 10, 11}) {
        // Lets the panel open again. It opens once per run, so without this launch 10 would stay
        // closed after launch 5 had used the turn.
        ResetServicesShellRunState();
        engine::Prefs().SetInt("GameOpen", launch);
        OpenHome();
        Run(1.9f);
        EXPECT_FALSE(panel->ActiveSelf()) << launch;
        Run(0.2f);
        bool expected = launch == 5 || launch == 10;
        EXPECT_EQ(panel->ActiveSelf(), expected) << launch;
        // Opening the panel also closes the other popup; on the remaining launches that popup must
        // be left open.
        EXPECT_EQ(!other->ActiveSelf(), expected) << launch;
    }
}

TEST_F(RatingTest, ThePanelOpensOncePerRunHoweverOftenHomeOpens) {
    engine::Prefs().SetInt("GameOpen", 5);
    OpenHome();
    Run(2.1f);
    EXPECT_TRUE(panel->ActiveSelf());
    // The launch count is still 5, so only the run state can keep the panel closed on this second
    // visit.
    OpenHome();
    Run(2.1f);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(RatingTest, LeftBeforeItCameThePromptOpensOnTheNextVisitAtOnce) {
    engine::Prefs().SetInt("GameOpen", 5);
    OpenHome();
    Run(1.0f);
    world.UnloadScene(world.ActiveScene()); // the child pressed Play
    world.CreateScene("select");
    // The two seconds run out while home is closed. The prompt must neither be lost nor wait
    // again, so one frame of the next visit is enough.
    Run(3.0f);
    OpenHome();
    Run(1.0f / 60);
    EXPECT_TRUE(panel->ActiveSelf());
    world.UnloadScene(world.ActiveScene());
    OpenHome(); // and only once
    Run(2.1f);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(RatingTest, RateOpensTheStorePageAfterTheParentalGateAndTracesIt) {
    std::vector<std::string> traced;
    int sink = engine::AddTraceSink([&](std::string_view kind, std::string_view text) {
        if (kind == "prompt") traced.emplace_back(text);
    });
    auto* rating = OpenHome();
    rating->RatingClick();
    EXPECT_TRUE(engine::Store::Get().History().empty()) << "nothing leaves the app before the gate answers";
    Run(0.1f);
    // The sink holds traced by reference, so it is removed before the first ASSERT: a failing
    // ASSERT leaves the test at once and would leave the sink pointing at a dead vector.
    engine::RemoveTraceSink(sink);
    ASSERT_EQ(engine::Store::Get().History().size(), 1u);
    EXPECT_EQ(engine::Store::Get().History()[0].kind, "rating");
    EXPECT_EQ(engine::Store::Get().History()[0].link, "https://store.example/mirel");
    // The first line must come from the gate and the last from the store, which also proves the
    // order of the two.
    ASSERT_FALSE(traced.empty());
    EXPECT_NE(traced.front().find("parental gate"), std::string::npos);
    EXPECT_EQ(traced.back(), "store rating https://store.example/mirel");
    rating->Close();
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(RatingTest, InTheWindowTheStoreShowsADialogThatATapCloses) {
    OpenHome();
    engine::Store::Get().SetShowDialogs(true);
    // Calls the store directly, so no gate stands between the call and the dialog, which is there
    // without a frame being stepped.
    engine::Store::Get().OpenRating("https://store.example/mirel");
    engine::Object* dialog = world.Find("StoreDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->GetComponent<engine::StoreDialog>()->OnPointerClick({});
    Run(0.1f);
    EXPECT_EQ(world.Find("StoreDialog"), nullptr);
}

} // namespace
