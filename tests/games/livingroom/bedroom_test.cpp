// The bedroom: the same pieces as the living room. Making the bed is
// putting the cover and the pillow in their places; the window's glass
// leads straight to the goodbye.
#include <gtest/gtest.h>

#include "games/drawing/drawn_final.h"
#include "tests/games/livingroom/rooms_fixture.h"
#include "toolkit/next_touch.h"

namespace {

class Bedroom : public roomstest::RoomScene {
protected:
    Bedroom() : RoomScene("bedroom", "bedroom") {}
};

TEST_F(Bedroom, LoadsWithoutAProblemAndMarksTheBedForTheCover) {
    EXPECT_EQ(game.Problems(), "");
    // The items take presses only once the character has gone, so the ready pairs are read after
    // this wait.
    UntilTidying();
    bool cover = false, pillow = false;
    for (const auto& r : toolkit::NextTouch::Ready(game.world)) {
        // The flags gather with |= because the two pairs may stand anywhere in the list, among the
        // pairs for the toys.
        cover |= r.item == Find("TidyItems/Chan") && r.target == Find("TidyItems/PlaceChan");
        pillow |= r.item == Find("TidyItems/Goi") && r.target == Find("TidyItems/PlaceGoi");
    }
    EXPECT_TRUE(cover);
    EXPECT_TRUE(pillow);
}

TEST_F(Bedroom, TheMadeBedAndTheTidyFloorChangeTheViewToTheWindow) {
    UntilTidying();
    for (const char* toy : {"Teddy", "YoYo", "Puzzle", "Blocks"}) {
        DragTo(std::string("TidyItems/") + toy, "TidyItems/Bin");
        // The bin refuses a toy that arrives while it is still swallowing the last one, so each
        // toy gets a second to go in.
        testsupport::StepFor(game.world, 1.0f);
    }
    for (const char* thing : {"Chan", "Goi", "Dep", "Sach", "Tat"}) {
        // A thing and its place share a name: "Chan" goes to "TidyItems/PlaceChan".
        DragTo(std::string("TidyItems/") + thing, std::string("TidyItems/Place") + thing);
        testsupport::StepFor(game.world, 1.4f);
    }
    testsupport::StepFor(game.world, 2.5f);
    EXPECT_TRUE(Find("WindowView")->ActiveSelf());
    // This asks game.Find directly, since the fixture's Find records a failure when the object is
    // gone, which is the expected result here.
    EXPECT_EQ(game.Find("TidyItems"), nullptr);
}

TEST_F(Bedroom, TheCleanGlassLeadsToTheGoodbye) {
    engine::Object* glass = Find("WindowView/Glass");
    EXPECT_EQ(glass->GetComponent<DrawnFinal>()->actionNext1.Get(), Find("Ending"));
    EXPECT_EQ(game.Find("PlantView"), nullptr);
    EXPECT_FALSE(Find("Ending")->ActiveSelf());
}

} // namespace
