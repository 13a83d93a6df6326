// The floor: the mop the basin's end shows waits wiggling, mops the muddy
// floor, and the clean floor brings the toilet.
#include <gtest/gtest.h>

#include "games/drawing/drawn_final.h"
#include "tests/games/bathroom/bathroom_play.h"

namespace {

using bathtest::At;

class Floor : public bathtest::BathroomPlay {
protected:
    void SetUp() override {
        BathroomPlay::SetUp();
        game.Find("Floor/Mop")->SetActive(true); // as the basin's last spot leaves it
        OpenView("Floor");
    }
    void MopRows(float top, float bottom) {
        engine::Object* wet = Obj("Floor/Mop/Wet");
        const engine::Vec2 c = At(Obj("Floor/Mud"));
        for (float y = top; y >= bottom - 0.01f; y -= 0.4f) {
            BringTipOver(*wet, c + engine::Vec2{-4.9f, y}, 0.1f);
            BringTipOver(*wet, c + engine::Vec2{4.9f, y}, 0.4f);
        }
    }
};

TEST_F(Floor, TheMoppedFloorBringsTheToilet) {
    WaitTouchable("Floor/Mop");
    auto* mud = Obj("Floor/Mud")->GetComponent<DrawnFinal>();
    finger.Down(At(Obj("Floor/Mop")));
    EXPECT_TRUE(Active("Floor/Mop/Wet"));
    MopRows(1.2f, -1.2f);
    finger.Up();
    testsupport::StepFrames(game.world, 2);
    EXPECT_TRUE(mud->checkClear1);
    ASSERT_TRUE(game.Find("FloorSwitch")->ActiveSelf());
    Step(2.1f);
    EXPECT_TRUE(Active("Toilet"));
    EXPECT_FALSE(Active("Floor"));
}

} // namespace
